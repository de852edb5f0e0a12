// ona_import: rebuilds the ONA technology database from ONA's library and writes the host's
// material and wire list files. Returns its success flag.
#include <exception>
#include <string>

#include "ona_import_run.h"
#include "platform/db/db_exception.h"
#include "platform/export.h"
#include "platform/message_box.h"

WIRE_EXPORT int ona_import() {
  try {
    return OnaImportRun() ? 1 : 0;
  } catch (const platform::db::DbException&) {
    return 0;
  } catch (const std::exception& failure) {
    // Nothing may escape into the host; say what stopped the run.
    platform::ShowMessageBox(std::string("ona_import stopped: ") + failure.what());
    return 0;
  }
}
