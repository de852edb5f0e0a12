#pragma once
// Repeated INSERT texts of one shape (same table, same column list) run through one kept
// prepared statement with the values read from the text and bound, instead of being parsed
// by the engine each time. A row is stored exactly as the statement text would store it: a
// real number is bound as its literal text into a column of numeric affinity, so the engine's
// own conversion makes the value (another parser rounds some literals differently); a real
// number for a column of another affinity sends the statement the ordinary way. Private to
// platform/.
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
    std::string_view text;  // between the apostrophes, doubled ones still doubled; a number's literal
    bool doubled = false;
  };

 private:
  struct Shape {
    std::string header;  // the text up to and including VALUES
    sqlite3_stmt* statement = nullptr;
    int columns = 0;
    std::vector<bool> numeric;  // per column: numeric affinity (INTEGER, REAL, NUMERIC)
  };
  Shape* ShapeFor(sqlite3* handle, std::string_view header, std::string_view table, std::string_view columnList,
                  int columns);
  void Bind(sqlite3_stmt* statement);

  std::vector<Shape> shapes_;
  std::vector<Literal> values_;
  std::deque<std::string> unescaped_;  // texts whose doubled apostrophes were undone
};

}  // namespace platform::db
