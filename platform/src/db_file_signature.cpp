#include "db_file_signature.h"

#include <fstream>
#include <string_view>

namespace platform::db {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kSQLiteSignature = "SQLite format 3\0"sv;
constexpr std::string_view kJetSignature = "\0\1\0\0Standard Jet DB"sv;
constexpr std::string_view kAceSignature = "\0\1\0\0Standard ACE DB"sv;

}  // namespace

DatabaseFileKind KindOfDatabaseFile(const std::string& nativePath) {
  std::ifstream file(nativePath, std::ios::binary);
  char bytes[20] = {};
  file.read(bytes, sizeof bytes);
  const std::string_view start(bytes, static_cast<std::size_t>(file.gcount()));
  if (start.starts_with(kSQLiteSignature)) return DatabaseFileKind::SQLite;
  if (start.starts_with(kJetSignature)) return DatabaseFileKind::Jet;
  if (start.starts_with(kAceSignature)) return DatabaseFileKind::Ace;
  return DatabaseFileKind::Other;
}

}  // namespace platform::db
