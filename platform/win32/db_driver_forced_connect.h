#pragma once
#include <string>

// For the ODBC engine's tests, which show the ODBC path without Access: every file goes through
// ODBC, connected with this text instead of the caller's connect string (for example
// "DRIVER={SQLite3};Database=/tmp/t.db"); the file named by DBQ= must still exist. The empty text
// puts things back: files go by their kind. Only the tests call it; no setting reaches it.
namespace platform::db {

void ForceOdbcConnect(std::string connect);

}  // namespace platform::db
