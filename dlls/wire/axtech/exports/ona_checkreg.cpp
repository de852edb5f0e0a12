// ona_checkreg: tells the host's macros the install folder recorded under a registry key.
#include "hostapi/calls.h"
#include "hostapi/export_barrier.h"
#include "ona_checkreg_path.h"
#include "platform/export.h"

WIRE_EXPORT void ona_checkreg() {
  hostapi::RunExport(
      "ona_checkreg",
      [] {
        const std::string regkey_ONA = host::LoadString();  // taken from the stack, not used
        (void)regkey_ONA;
        const std::string keyPath = host::LoadString();
        host::WriteGlobal("$_return", axtech::CheckRegistryPath(keyPath));
      },
      // The answer for a key that holds no folder, rather than whatever "$_return" held before.
      [] { host::WriteGlobal("$_return", ""); });
}
