#pragma once
// What kind of database a file is, by the signature at its start. Private to platform/.
#include <string>

namespace platform::db {

enum class DatabaseFileKind {
  Other,   // anything else: the embedded engine decides (an empty file is an empty database)
  SQLite,  // "SQLite format 3" and its NUL
  Jet,     // an Access .mdb: 00 01 00 00 "Standard Jet DB"
  Ace,     // an Access .accdb: 00 01 00 00 "Standard ACE DB"
};

// A file that cannot be read counts as Other.
DatabaseFileKind KindOfDatabaseFile(const std::string& nativePath);

inline bool IsAccessFile(DatabaseFileKind kind) {
  return kind == DatabaseFileKind::Jet || kind == DatabaseFileKind::Ace;
}

}  // namespace platform::db
