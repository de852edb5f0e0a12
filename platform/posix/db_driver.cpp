// No database drivers on this system: the embedded engine opens, repairs and compacts every
// file (an Access file is then refused as no database).
#include "../src/db_driver.h"

namespace platform::db {

std::unique_ptr<DriverConnection> ConnectThroughDriver(const std::string&, const std::string&,
                                                       const DriverTimeouts&) {
  return nullptr;
}

bool RepairCompactThroughDriver(const std::string&, const std::string&) { return false; }

}  // namespace platform::db
