// Which files go through ODBC: Access files, by their signature, with the caller's connect
// string. For showing this path without Access, the setting WIRE_ODBC_CONNECT (a test aid)
// sends every file through ODBC with its text as the connect string instead, for example
// "DRIVER={SQLite3};Database=/tmp/t.db"; the file named by DBQ= must still exist.
#include <string_view>

#include "../src/db_file_signature.h"
#include "odbc_connection.h"
#include "platform/db/db_exception.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/strings.h"

namespace platform::db {
namespace {

// The class library's connect strings start with "ODBC;", which it takes off before handing
// the rest to the driver manager.
std::string WithoutOdbcPrefix(const std::string& connectString) {
  constexpr std::string_view kPrefix = "odbc;";
  if (ToLower(std::string_view(connectString).substr(0, kPrefix.size())) != kPrefix) return connectString;
  return connectString.substr(kPrefix.size());
}

}  // namespace

std::unique_ptr<DriverConnection> ConnectThroughDriver(const std::string& connectString,
                                                       const std::string& nativePath,
                                                       const DriverTimeouts& timeouts) {
  if (const auto forced = GetEnvironment("WIRE_ODBC_CONNECT"); forced && !forced->empty()) {
    // A driver would create a missing file; opening never does.
    if (!FileExists(nativePath)) throw DbException::OfFile("unable to open database file", nativePath);
    return std::make_unique<OdbcConnection>(*forced, nativePath, timeouts);
  }
  if (!IsAccessFile(KindOfDatabaseFile(nativePath))) return nullptr;
  return std::make_unique<OdbcConnection>(WithoutOdbcPrefix(connectString), nativePath, timeouts);
}

}  // namespace platform::db
