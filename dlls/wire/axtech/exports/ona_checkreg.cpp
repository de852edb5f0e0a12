// ona_checkreg: tells the host's macros the install folder recorded under a registry key.
#include "hostapi/calls.h"
#include "ona_checkreg_path.h"
#include "platform/export.h"

WIRE_EXPORT void ona_checkreg() {
  const std::string regkey_ONA = host::LoadString();  // taken from the stack, not used
  (void)regkey_ONA;
  const std::string keyPath = host::LoadString();
  host::WriteGlobal("$_return", CheckRegistryPath(keyPath));
}
