// Repair and compact of an Access file by the ODBC installer (odbccp32): two configuration
// requests to the Access driver, one attribute each, in the installer's wide text.
#include <windows.h>
#include <odbcinst.h>

#include "../src/db_driver.h"
#include "../src/db_file_signature.h"
#include "platform/db/db_exception.h"

namespace platform::db {
namespace {

constexpr const wchar_t* kAccessDriver = L"Microsoft Access Driver (*.mdb, *.accdb)";

std::wstring Widened(const std::string& text) {
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  return wide;
}

// The installer's reason for its last failure.
std::string InstallerReason() {
  DWORD code = 0;
  char message[SQL_MAX_MESSAGE_LENGTH] = {};
  WORD length = 0;
  if (SQLInstallerError(1, &code, message, sizeof message, &length) != SQL_SUCCESS || message[0] == '\0')
    return "the ODBC installer failed";
  return message;
}

// One request with one attribute; the first failure's reason is kept in firstFailure.
void Configure(const std::string& attribute, std::string& firstFailure) {
  std::wstring attributes = Widened(attribute);
  attributes.push_back(L'\0');  // the list ends with an empty attribute
  if (!SQLConfigDataSourceW(nullptr, ODBC_ADD_DSN, kAccessDriver, attributes.c_str()) && firstFailure.empty())
    firstFailure = InstallerReason();
}

}  // namespace

bool RepairCompactThroughDriver(const std::string& nativePath, const std::string& password) {
  if (!IsAccessFile(KindOfDatabaseFile(nativePath))) return false;
  // Both requests are made whatever the first one gives.
  std::string failure;
  Configure("REPAIR_DB=" + nativePath, failure);
  // Compacted onto itself, with the database password.
  Configure("COMPACT_DB=" + nativePath + " " + nativePath + ";PWD=" + password, failure);
  if (!failure.empty()) throw DbException::OfFile(failure, nativePath);
  return true;
}

}  // namespace platform::db
