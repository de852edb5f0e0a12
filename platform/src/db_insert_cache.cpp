#include "db_insert_cache.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/db/db_exception.h"

namespace platform::db {
namespace {

constexpr std::size_t kShapesKept = 4;

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) || c == '_' || byte >= 0x80;
}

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
      if (std::toupper(static_cast<unsigned char>(text_[i_ + k])) != word[k]) return false;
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
  // The column list after its "(": counts the names up to the closing ")".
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
        return 0;  // quotes, expressions or comments: not a plain list of names
      }
    }
    return 0;
  }
  std::string_view Slice(std::size_t from, std::size_t to) const { return text_.substr(from, to - from); }
  void Advance(std::size_t count) { i_ += count; }

 private:
  std::string_view text_;
  std::size_t i_ = 0;
};

}  // namespace

InsertCache::~InsertCache() { Clear(); }

void InsertCache::Clear() {
  for (auto& shape : shapes_) sqlite3_finalize(shape.statement);
  shapes_.clear();
}

InsertCache::Shape* InsertCache::ShapeFor(sqlite3* handle, std::string_view header, int columns) {
  for (auto& shape : shapes_)
    if (shape.header == header && shape.columns == columns) return &shape;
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
  shapes_.push_back(Shape{std::string(header), statement, columns});
  return &shapes_.back();
}

bool InsertCache::TryExecute(sqlite3* handle, std::string_view sql) {
  Scanner scan(sql);
  if (!scan.TakeWord("INSERT") || !scan.TakeWord("INTO") || !scan.TakeName() || !scan.Take('(')) return false;
  const int columns = scan.TakeColumnList();
  if (columns == 0 || !scan.TakeWord("VALUES")) return false;
  const std::string_view header = scan.Slice(0, scan.position());
  if (!scan.Take('(')) return false;

  // Read the literals first; the statement is touched only when all of them are plain.
  struct Literal {
    int kind;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL
    long long integer = 0;
    double real = 0;
    std::string_view text;
  };
  std::vector<Literal> values;
  values.reserve(static_cast<std::size_t>(columns));
  unescaped_.clear();
  std::size_t escapedCount = 0;
  for (;;) {
    scan.SkipBlanks();
    Literal literal{};
    literal.kind = SQLITE_NULL;
    const std::size_t start = scan.position();
    const char c = scan.Peek();
    if (c == '\'') {
      scan.Advance(1);
      std::size_t from = scan.position();
      bool doubled = false;
      for (;;) {
        if (scan.AtEnd()) return false;
        if (scan.Peek() == '\'') {
          scan.Advance(1);
          if (scan.Peek() != '\'') break;
          doubled = true;
        }
        scan.Advance(1);
      }
      literal.kind = SQLITE_TEXT;
      literal.text = scan.Slice(from, scan.position() - 1);
      if (doubled) ++escapedCount;
    } else if (c == '+' || c == '-' || IsDigit(c) || c == '.') {
      scan.Advance(1);
      while (!scan.AtEnd() && (IsDigit(scan.Peek()) || scan.Peek() == '.' || scan.Peek() == 'e' ||
                               scan.Peek() == 'E' || ((scan.Peek() == '+' || scan.Peek() == '-') &&
                                                      (sql[scan.position() - 1] | 0x20) == 'e')))
        scan.Advance(1);
      const std::string number(scan.Slice(start, scan.position()));
      char* end = nullptr;
      const bool plainInteger = number.find_first_of(".eE") == std::string::npos;
      errno = 0;
      if (plainInteger) {
        literal.integer = std::strtoll(number.c_str(), &end, 10);
        literal.kind = SQLITE_INTEGER;
        if (errno == ERANGE) {  // the engine reads such a literal as a real number
          errno = 0;
          literal.real = std::strtod(number.c_str(), &end);
          literal.kind = SQLITE_FLOAT;
        }
      } else {
        literal.real = std::strtod(number.c_str(), &end);
        literal.kind = SQLITE_FLOAT;
      }
      if (end != number.c_str() + number.size() || number == "+" || number == "-") return false;
      if (!IsDigit(number.back()) && number.back() != '.') return false;
    } else if (scan.TakeWord("FALSE")) {
      literal.kind = SQLITE_INTEGER;
    } else if (scan.TakeWord("TRUE")) {
      literal.kind = SQLITE_INTEGER;
      literal.integer = 1;
    } else if (scan.TakeWord("NULL")) {
      literal.kind = SQLITE_NULL;
    } else {
      return false;
    }
    values.push_back(literal);
    if (scan.Take(',')) continue;
    if (scan.Take(')')) break;
    return false;
  }
  while (scan.Take(';')) {
  }
  scan.SkipBlanks();
  if (!scan.AtEnd() || values.size() != static_cast<std::size_t>(columns)) return false;

  Shape* shape = ShapeFor(handle, header, columns);
  if (!shape) return false;
  sqlite3_stmt* statement = shape->statement;
  unescaped_.reserve(escapedCount);
  for (int i = 0; i < columns; ++i) {
    const Literal& literal = values[static_cast<std::size_t>(i)];
    switch (literal.kind) {
      case SQLITE_INTEGER: sqlite3_bind_int64(statement, i + 1, literal.integer); break;
      case SQLITE_FLOAT: sqlite3_bind_double(statement, i + 1, literal.real); break;
      case SQLITE_NULL: sqlite3_bind_null(statement, i + 1); break;
      default: {
        std::string_view text = literal.text;
        if (text.find("''") != std::string_view::npos) {
          std::string& plain = unescaped_.emplace_back();
          for (std::size_t k = 0; k < text.size(); ++k) {
            plain += text[k];
            if (text[k] == '\'') ++k;
          }
          text = plain;
        }
        // The texts live until the row is written; the binding is replaced before the next one.
        sqlite3_bind_text(statement, i + 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
  }
  const int rc = sqlite3_step(statement);
  const std::string reason = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(handle);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) throw DbException(reason);
  return true;
}

}  // namespace platform::db
