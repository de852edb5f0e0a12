#pragma once
// Repeated INSERT texts of one shape (same table, same column list) run through one kept
// prepared statement with the values read from the text and bound, instead of being parsed
// by the engine each time. Private to platform/.
#include <sqlite3.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

class InsertCache {
 public:
  InsertCache() = default;
  ~InsertCache();
  InsertCache(const InsertCache&) = delete;
  InsertCache& operator=(const InsertCache&) = delete;

  // Runs sql when it is a plain INSERT ... VALUES of literals and returns true; throws
  // DbException when the engine rejects the row. False when sql has another shape: the caller
  // then runs it the ordinary way.
  bool TryExecute(sqlite3* handle, std::string_view sql);
  // Finalizes every kept statement (before the connection closes).
  void Clear();

  // One value of the VALUES list, as the engine would read the literal.
  struct Literal {
    int kind = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_NULL
    long long integer = 0;
    double real = 0;
    std::string_view text;  // between the apostrophes, doubled ones still doubled
    bool doubled = false;
  };

 private:
  struct Shape {
    std::string header;  // the text up to and including VALUES
    sqlite3_stmt* statement = nullptr;
    int columns = 0;
  };
  Shape* ShapeFor(sqlite3* handle, std::string_view header, int columns);
  void Bind(sqlite3_stmt* statement);

  std::vector<Shape> shapes_;
  std::vector<Literal> values_;
  std::deque<std::string> unescaped_;  // texts whose doubled apostrophes were undone
};

}  // namespace platform::db
