#include "db_grouped_seek.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace platform::db {
namespace {

// Reads the statement shape that the plug-ins compose for their grouped lists.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return i_ == text_.size();
  }
  bool Take(char c) {
    SkipBlanks();
    if (i_ == text_.size() || text_[i_] != c) return false;
    ++i_;
    return true;
  }
  bool TakeKeyword(std::string_view word) {
    std::string name;
    const std::size_t at = i_;
    if (TakeName(name) && Equal(name, word)) return true;
    i_ = at;
    return false;
  }
  bool TakeName(std::string& name) {
    SkipBlanks();
    const std::size_t start = i_;
    if (i_ == text_.size() || !(std::isalpha(Byte()) || text_[i_] == '_')) return false;
    while (i_ < text_.size() && (std::isalnum(Byte()) || text_[i_] == '_')) ++i_;
    name.assign(text_.substr(start, i_ - start));
    return true;
  }
  // A text literal ('...' with doubled apostrophes) or a plain number, as written.
  bool TakeLiteral(std::string& literal) {
    SkipBlanks();
    const std::size_t start = i_;
    if (i_ < text_.size() && text_[i_] == '\'') {
      for (++i_; i_ < text_.size(); ++i_) {
        if (text_[i_] != '\'') continue;
        if (i_ + 1 < text_.size() && text_[i_ + 1] == '\'') {
          ++i_;
          continue;
        }
        literal.assign(text_.substr(start, ++i_ - start));
        return true;
      }
      return false;
    }
    if (i_ < text_.size() && (text_[i_] == '-' || text_[i_] == '+')) ++i_;
    const std::size_t digits = i_;
    while (i_ < text_.size() && (std::isdigit(Byte()) || text_[i_] == '.')) ++i_;
    if (i_ < text_.size() && (text_[i_] == 'e' || text_[i_] == 'E')) {
      ++i_;
      if (i_ < text_.size() && (text_[i_] == '-' || text_[i_] == '+')) ++i_;
      while (i_ < text_.size() && std::isdigit(Byte())) ++i_;
    }
    if (i_ == digits || (i_ < text_.size() && (std::isalnum(Byte()) || text_[i_] == '_'))) return false;
    literal.assign(text_.substr(start, i_ - start));
    return true;
  }
  // "Table.Column" of the given table.
  bool TakeColumn(const std::string& table, std::string& column) {
    std::string name;
    return TakeName(name) && Equal(name, table) && Take('.') && TakeName(column);
  }

  static bool Equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (std::toupper(static_cast<unsigned char>(a[k])) != std::toupper(static_cast<unsigned char>(b[k]))) return false;
    return true;
  }

 private:
  unsigned char Byte() const { return static_cast<unsigned char>(text_[i_]); }
  void SkipBlanks() {
    while (i_ < text_.size() && std::isspace(Byte())) ++i_;
  }
  std::string_view text_;
  std::size_t i_ = 0;
};

struct GroupedQuery {
  std::string table;
  std::string column;
  std::vector<std::string> conditions;  // "T.X = literal"
};

std::optional<GroupedQuery> Parse(const std::string& sql) {
  Scanner scan(sql);
  GroupedQuery query;
  if (!scan.TakeKeyword("SELECT") || !scan.TakeName(query.table) || !scan.Take('.') || !scan.TakeName(query.column) ||
      !scan.TakeKeyword("FROM")) {
    return std::nullopt;
  }
  std::string table;
  if (!scan.TakeName(table) || !Scanner::Equal(table, query.table)) return std::nullopt;
  if (scan.TakeKeyword("WHERE")) {
    do {
      std::string column, literal;
      if (!scan.Take('(') || !scan.TakeColumn(query.table, column) || !scan.Take('=') || !scan.TakeLiteral(literal) ||
          !scan.Take(')')) {
        return std::nullopt;
      }
      query.conditions.push_back(query.table + "." + column + " = " + literal);
    } while (scan.TakeKeyword("AND"));
  }
  std::string grouped;
  if (!scan.TakeKeyword("GROUP") || !scan.TakeKeyword("BY") || !scan.TakeColumn(query.table, grouped) ||
      !Scanner::Equal(grouped, query.column) || !scan.AtEnd()) {
    return std::nullopt;
  }
  return query;
}

std::string Where(const GroupedQuery& query, const std::string& extra) {
  std::string where;
  for (const auto& condition : query.conditions) where += (where.empty() ? " WHERE " : " AND ") + condition;
  return where + (where.empty() ? " WHERE " : " AND ") + extra;
}

// Whether the engine finds the next value of the column by a seek on an index.
bool SeeksByIndex(sqlite3* handle, const GroupedQuery& query, const std::string& column) {
  const std::string plan = "EXPLAIN QUERY PLAN SELECT MIN(" + column + ") FROM " + query.table +
                           Where(query, column + " > ?");
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle, plan.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return false;
  }
  bool seeks = false;
  const std::string bound = query.column + ">?)";
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
    const std::string_view text = detail ? detail : "";
    if (text.rfind("SEARCH ", 0) == 0 && text.find(" INDEX ") != std::string_view::npos &&
        text.size() >= bound.size() && Scanner::Equal(text.substr(text.size() - bound.size()), bound)) {
      seeks = true;
    }
  }
  sqlite3_finalize(statement);
  return seeks;
}

}  // namespace

std::optional<std::string> GroupedSeekForm(sqlite3* handle, const std::string& engineSql) {
  const auto query = Parse(engineSql);
  if (!query) return std::nullopt;
  const std::string column = query->table + "." + query->column;
  if (!SeeksByIndex(handle, *query, column)) return std::nullopt;
  std::string first = "SELECT MIN(" + column + ") FROM " + query->table;
  for (std::size_t i = 0; i < query->conditions.size(); ++i) first += (i ? " AND " : " WHERE ") + query->conditions[i];
  const std::string next =
      "SELECT (SELECT MIN(" + column + ") FROM " + query->table + Where(*query, column + " > seek.v") + ")";
  return "WITH RECURSIVE seek(v) AS (" + first + " UNION ALL " + next +
         " FROM seek WHERE seek.v IS NOT NULL) SELECT NULL AS " + query->column + " WHERE EXISTS (SELECT 1 FROM " +
         query->table + Where(*query, column + " IS NULL") + ") UNION ALL SELECT v FROM seek WHERE v IS NOT NULL";
}

}  // namespace platform::db
