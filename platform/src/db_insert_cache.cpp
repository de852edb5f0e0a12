#include "db_insert_cache.h"

#include <charconv>

#include "db_engine.h"
#include "platform/db/db_exception.h"

namespace platform::db {
namespace {

constexpr std::size_t kShapesKept = 4;

// Character classes of SQL text, without the locale.
// The engine's blanks: a vertical tab is no blank to it, so a statement holding one is refused.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  std::size_t position() const { return i_; }
  bool AtEnd() const { return i_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[i_]; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[i_])) ++i_;
  }
  bool Take(char c) {
    SkipBlanks();
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  // A keyword standing on its own, any case.
  bool TakeWord(std::string_view word) {
    SkipBlanks();
    if (i_ + word.size() > text_.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
      if (Upper(text_[i_ + k]) != word[k]) return false;
    if (i_ + word.size() < text_.size() && IsWordCharacter(text_[i_ + word.size()])) return false;
    i_ += word.size();
    return true;
  }
  // A table name: a plain word or a [bracketed] one.
  bool TakeName() {
    SkipBlanks();
    if (Peek() == '[') {
      const auto close = text_.find(']', i_);
      if (close == std::string_view::npos) return false;
      i_ = close + 1;
      return true;
    }
    const std::size_t start = i_;
    while (!AtEnd() && IsWordCharacter(text_[i_])) ++i_;
    return i_ > start;
  }
  // The column list after its "(": counts the names up to the closing ")"; 0 for anything
  // but a plain list of names.
  int TakeColumnList() {
    int columns = 1;
    bool inBrackets = false;
    for (; !AtEnd(); ++i_) {
      const char c = text_[i_];
      if (inBrackets) {
        inBrackets = c != ']';
      } else if (c == '[') {
        inBrackets = true;
      } else if (c == ',') {
        ++columns;
      } else if (c == ')') {
        ++i_;
        return columns;
      } else if (c == '\'' || c == '"' || c == '(' || c == '-' || c == '/') {
        return 0;
      }
    }
    return 0;
  }
  // A literal: 'text', a number, TRUE, FALSE or NULL. False for anything else.
  bool TakeLiteral(InsertCache::Literal* literal) {
    SkipBlanks();
    *literal = InsertCache::Literal{};
    const char c = Peek();
    if (c == '\'') return TakeText(literal);
    if (c == '+' || c == '-' || c == '.' || IsDigit(c)) return TakeNumber(literal);
    if (TakeWord("FALSE")) {
      literal->kind = SQLITE_INTEGER;
    } else if (TakeWord("TRUE")) {
      literal->kind = SQLITE_INTEGER;
      literal->integer = 1;
    } else if (!TakeWord("NULL")) {
      return false;
    }
    return true;
  }

 private:
  bool TakeText(InsertCache::Literal* literal) {
    const std::size_t from = ++i_;
    for (;; ++i_) {
      if (AtEnd()) return false;
      if (text_[i_] != '\'') continue;
      if (i_ + 1 < text_.size() && text_[i_ + 1] == '\'') {
        literal->doubled = true;
        ++i_;
        continue;
      }
      break;
    }
    literal->kind = SQLITE_TEXT;
    literal->text = text_.substr(from, i_ - from);
    ++i_;
    return true;
  }
  // Read as the engine reads a numeric literal: an integer while it fits, else a real number.
  bool TakeNumber(InsertCache::Literal* literal) {
    std::size_t start = i_;
    if (text_[i_] == '+' || text_[i_] == '-') ++i_;
    bool real = false;
    while (!AtEnd()) {
      const char c = text_[i_];
      if (c == '.' || c == 'e' || c == 'E') {
        real = true;
      } else if ((c == '+' || c == '-') && (text_[i_ - 1] == 'e' || text_[i_ - 1] == 'E')) {
      } else if (!IsDigit(c)) {
        break;
      }
      ++i_;
    }
    if (text_[start] == '+') ++start;
    const char* first = text_.data() + start;
    const char* last = text_.data() + i_;
    if (first == last || !(IsDigit(last[-1]) || last[-1] == '.')) return false;
    literal->text = text_.substr(start, i_ - start);
    if (!real) {
      const auto [end, error] = std::from_chars(first, last, literal->integer);
      if (error == std::errc() && end == last) {
        literal->kind = SQLITE_INTEGER;
        return true;
      }
      if (error != std::errc::result_out_of_range) return false;
    }
    const auto [end, error] = std::from_chars(first, last, literal->real);
    literal->kind = SQLITE_FLOAT;
    return error == std::errc() && end == last;
  }

  std::string_view text_;
  std::size_t i_ = 0;
};

std::string UpperText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = Upper(c);
  return upper;
}

std::string_view WithoutBrackets(std::string_view name) {
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  return name;
}

// The engine's rule for a declared column type: numeric affinity unless the type names a text
// or a blob (or is empty).
bool HasNumericAffinity(std::string_view declaredType) {
  const std::string type = UpperText(declaredType);
  if (type.find("INT") != std::string::npos) return true;
  for (const char* text : {"CHAR", "CLOB", "TEXT", "BLOB"})
    if (type.find(text) != std::string::npos) return false;
  return !type.empty();
}

// Per listed column, whether the table gives it numeric affinity; false for a column it lacks.
std::vector<bool> NumericColumns(sqlite3* handle, std::string_view table, std::string_view columnList) {
  std::vector<std::pair<std::string, bool>> declared;
  const std::string tableName(WithoutBrackets(table));
  std::string quoted = "\"";
  for (char c : tableName) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  quoted += "\"";
  // The connection's own work tables first, where a name is looked up first: asked of the main
  // database, the pragma would hold a read lock on the file up to the end of the transaction,
  // and other connections could not commit while rows go into a work table.
  for (const char* schema : {"temp", "main"}) {
    const std::string pragma = std::string("PRAGMA ") + schema + ".table_info(" + quoted + ")";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, pragma.c_str(), -1, &statement, nullptr) == SQLITE_OK && statement) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        declared.emplace_back(UpperText(name ? name : ""), HasNumericAffinity(type ? type : ""));
      }
    }
    sqlite3_finalize(statement);
    if (!declared.empty()) break;
  }
  std::vector<bool> numeric;
  std::size_t from = 0;
  for (;;) {
    const auto comma = columnList.find(',', from);
    const std::string name = UpperText(WithoutBrackets(columnList.substr(from, comma - from)));
    bool isNumeric = false;
    for (const auto& [column, columnNumeric] : declared)
      if (column == name) isNumeric = columnNumeric;
    numeric.push_back(isNumeric);
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return numeric;
}

}  // namespace

InsertCache::~InsertCache() { Clear(); }

void InsertCache::Clear() {
  for (auto& shape : shapes_) sqlite3_finalize(shape.statement);
  shapes_.clear();
}

InsertCache::Shape* InsertCache::ShapeFor(sqlite3* handle, std::string_view header, std::string_view table,
                                          std::string_view columnList, int columns) {
  for (auto& shape : shapes_)
    if (shape.columns == columns && shape.header == header) return &shape;
  std::string sql(header);
  sql += " (";
  for (int i = 0; i < columns; ++i) sql += i == 0 ? "?" : ",?";
  sql += ')';
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK || !statement) {
    sqlite3_finalize(statement);
    return nullptr;  // the ordinary way reports the reason
  }
  if (shapes_.size() == kShapesKept) {
    sqlite3_finalize(shapes_.front().statement);
    shapes_.erase(shapes_.begin());
  }
  shapes_.push_back(Shape{std::string(header), statement, columns, NumericColumns(handle, table, columnList)});
  return &shapes_.back();
}

void InsertCache::Bind(sqlite3_stmt* statement) {
  unescaped_.clear();
  int parameter = 1;
  for (const Literal& literal : values_) {
    switch (literal.kind) {
      case SQLITE_INTEGER: sqlite3_bind_int64(statement, parameter, literal.integer); break;
      // The column's numeric affinity turns the text into the number the statement would store.
      case SQLITE_FLOAT:
        sqlite3_bind_text(statement, parameter, literal.text.data(), static_cast<int>(literal.text.size()),
                          SQLITE_STATIC);
        break;
      case SQLITE_NULL: sqlite3_bind_null(statement, parameter); break;
      default: {
        std::string_view text = literal.text;
        if (literal.doubled) {
          std::string& plain = unescaped_.emplace_back();
          for (std::size_t k = 0; k < text.size(); ++k) {
            plain += text[k];
            if (text[k] == '\'') ++k;
          }
          text = plain;
        }
        // The texts live until the row is written; every binding is replaced before the next.
        sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    ++parameter;
  }
}

bool InsertCache::TryExecute(sqlite3* handle, std::string_view sql) {
  Scanner scan(sql);
  if (!scan.TakeWord("INSERT") || !scan.TakeWord("INTO")) return false;
  scan.SkipBlanks();
  const std::size_t tableStart = scan.position();
  if (!scan.TakeName()) return false;
  const std::string_view table = sql.substr(tableStart, scan.position() - tableStart);
  if (!scan.Take('(')) return false;
  const std::size_t listStart = scan.position();
  const int columns = scan.TakeColumnList();
  if (columns == 0) return false;
  const std::string_view columnList = sql.substr(listStart, scan.position() - 1 - listStart);
  if (!scan.TakeWord("VALUES")) return false;
  const std::string_view header = sql.substr(0, scan.position());
  if (!scan.Take('(')) return false;

  // All literals are read before the statement is touched.
  values_.clear();
  for (;;) {
    Literal literal;
    if (!scan.TakeLiteral(&literal)) return false;
    values_.push_back(literal);
    if (scan.Take(',')) continue;
    if (scan.Take(')')) break;
    return false;
  }
  while (scan.Take(';')) {
  }
  scan.SkipBlanks();
  if (!scan.AtEnd() || values_.size() != static_cast<std::size_t>(columns)) return false;

  Shape* shape = ShapeFor(handle, header, table, columnList, columns);
  if (!shape) return false;
  for (std::size_t column = 0; column < values_.size(); ++column)
    if (values_[column].kind == SQLITE_FLOAT && !shape->numeric[column]) return false;
  Bind(shape->statement);
  const int rc = sqlite3_step(shape->statement);
  const std::string reason = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(handle);
  const bool rejectedValues = rc != SQLITE_DONE && IsRejectedValues(sqlite3_extended_errcode(handle));
  sqlite3_reset(shape->statement);
  if (rc != SQLITE_DONE) throw DbException(reason, rejectedValues);
  return true;
}

}  // namespace platform::db
