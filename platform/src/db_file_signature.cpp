#include "db_file_signature.h"

#include <string_view>

#include "platform/files.h"

namespace platform::db {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kSQLiteSignature = "SQLite format 3\0"sv;
constexpr std::string_view kJetSignature = "\0\1\0\0Standard Jet DB"sv;
constexpr std::string_view kAceSignature = "\0\1\0\0Standard ACE DB"sv;

}  // namespace

DatabaseFileKind KindOfDatabaseFile(const std::string& nativePath) {
  // Only a regular file is looked into: a FIFO in a database's place must not block the host.
  const FileBytes file = ReadFileStart(nativePath, 20);
  const std::string_view start(file.bytes);
  if (start.starts_with(kSQLiteSignature)) return DatabaseFileKind::SQLite;
  if (start.starts_with(kJetSignature)) return DatabaseFileKind::Jet;
  if (start.starts_with(kAceSignature)) return DatabaseFileKind::Ace;
  return DatabaseFileKind::Other;
}

}  // namespace platform::db
