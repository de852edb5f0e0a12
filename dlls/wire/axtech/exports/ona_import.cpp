// ona_import: rebuilds the ONA technology database from ONA's library and writes the host's
// material and wire list files. Returns its success flag.
#include "hostapi/export_barrier.h"
#include "ona_import_run.h"
#include "platform/export.h"

WIRE_EXPORT int ona_import() {
  return hostapi::RunExport(
      "ona_import", [] { return axtech::OnaImportRun() ? 1 : 0; }, [] { return 0; });
}
