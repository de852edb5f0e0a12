// Which files go through ODBC: Access files, by their signature, with the caller's connect
// string (or every file, while the tests force a connect string: db_driver_forced_connect.h).
#include <string_view>
#include <utility>

#include "../src/db_file_signature.h"
#include "db_driver_forced_connect.h"
#include "odbc_connection.h"
#include "platform/db/db_exception.h"
#include "platform/files.h"
#include "platform/strings.h"

namespace platform::db {
namespace {

std::string forcedConnect;

// The class library's connect strings start with "ODBC;", which it takes off before handing
// the rest to the driver manager.
std::string WithoutOdbcPrefix(const std::string& connectString) {
  constexpr std::string_view kPrefix = "odbc;";
  if (ToLower(std::string_view(connectString).substr(0, kPrefix.size())) != kPrefix) return connectString;
  return connectString.substr(kPrefix.size());
}

}  // namespace

void ForceOdbcConnect(std::string connect) { forcedConnect = std::move(connect); }

std::unique_ptr<DriverConnection> ConnectThroughDriver(const std::string& connectString,
                                                       const std::string& nativePath,
                                                       const DriverTimeouts& timeouts) {
  if (!forcedConnect.empty()) {
    // A driver would create a missing file; opening never does.
    if (!FileExists(nativePath)) throw DbException::OfFile("unable to open database file", nativePath);
    return std::make_unique<OdbcConnection>(forcedConnect, nativePath, timeouts);
  }
  if (!IsAccessFile(KindOfDatabaseFile(nativePath))) return nullptr;
  return std::make_unique<OdbcConnection>(WithoutOdbcPrefix(connectString), nativePath, timeouts);
}

}  // namespace platform::db
