/*
 * Recognizes one narrow grouped-query shape and rewrites it as a recursive CTE that walks from
 * group to group by index seeks. Parse uses Scanner to extract the table, one or two columns and
 * the equality conditions. GroupedSeekForm then prepares EXPLAIN QUERY PLAN forms of each seek
 * step, through SeeksByIndex or PairSeekForm with PlanOf and IsIndexSeek. It builds the CTE text
 * only when the engine would answer every step by an index search. Any statement that does not
 * parse, or does not plan as a seek, yields nullopt.
 */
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
  // Restores the position on a mismatch so the caller can try another word; a whole name is
  // compared, so "SELECTED" does not match "SELECT".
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
    // Byte() casts to unsigned char so that isalpha never sees a negative value for bytes at or
    // above 0x80.
    if (i_ == text_.size() || !(std::isalpha(Byte()) || text_[i_] == '_')) return false;
    while (i_ < text_.size() && (std::isalnum(Byte()) || text_[i_] == '_')) ++i_;
    name.assign(text_.substr(start, i_ - start));
    return true;
  }
  // A text literal ('...' with doubled apostrophes) or a plain number, as written.
  bool TakeLiteral(std::string& literal) {
    SkipBlanks();
    const std::size_t start = i_;
    // The text keeps its quotes and doubled apostrophes exactly as written; an unterminated
    // literal returns false.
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
    // Optional sign, then digits and dots, then an optional exponent with its own sign.
    if (i_ < text_.size() && (text_[i_] == '-' || text_[i_] == '+')) ++i_;
    const std::size_t digits = i_;
    while (i_ < text_.size() && (std::isdigit(Byte()) || text_[i_] == '.')) ++i_;
    if (i_ < text_.size() && (text_[i_] == 'e' || text_[i_] == 'E')) {
      ++i_;
      if (i_ < text_.size() && (text_[i_] == '-' || text_[i_] == '+')) ++i_;
      while (i_ < text_.size() && std::isdigit(Byte())) ++i_;
    }
    // Refuses a sign with no digits ("-") and a number run straight into a word ("12abc").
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

// conditions hold ready-made SQL text built from the table name as the SELECT spelled it.
struct GroupedQuery {
  std::string table;
  std::vector<std::string> columns;     // selected and grouped, in that order
  std::vector<std::string> conditions;  // "T.X = literal"
};

// "T.C1, T.C2, ..." of the query's table.
bool TakeColumnList(Scanner& scan, const std::string& table, std::vector<std::string>& columns) {
  // The list needs at least one column; a trailing comma makes TakeColumn fail.
  do {
    std::string column;
    if (!scan.TakeColumn(table, column)) return false;
    columns.push_back(column);
  } while (scan.Take(','));
  return true;
}

std::optional<GroupedQuery> Parse(const std::string& sql) {
  Scanner scan(sql);
  GroupedQuery query;
  // A second scanner reads the name before the first '.', e.g. "Orders" from "SELECT Orders.Id",
  // because TakeColumn needs the table before the list can be read.
  Scanner peek(sql);
  std::string table;
  // The table is named before the first column; read it from there, then the whole list.
  if (!peek.TakeKeyword("SELECT") || !peek.TakeName(query.table) || !scan.TakeKeyword("SELECT") ||
      !TakeColumnList(scan, query.table, query.columns) || query.columns.size() > 2 || !scan.TakeKeyword("FROM")) {
    return std::nullopt;
  }
  // The FROM table must be the one the columns were qualified with, compared without regard to
  // case.
  if (!scan.TakeName(table) || !Scanner::Equal(table, query.table)) return std::nullopt;
  if (scan.TakeKeyword("WHERE")) {
    do {
      std::string column, literal;
      // Each condition must be parenthesized as "(T.X = literal)", and conditions are joined only
      // by AND.
      if (!scan.Take('(') || !scan.TakeColumn(query.table, column) || !scan.Take('=') || !scan.TakeLiteral(literal) ||
          !scan.Take(')')) {
        return std::nullopt;
      }
      query.conditions.push_back(query.table + "." + column + " = " + literal);
    } while (scan.TakeKeyword("AND"));
  }
  std::vector<std::string> grouped;
  // GROUP BY must list the selected columns in the same order and number, and nothing may follow
  // it.
  if (!scan.TakeKeyword("GROUP") || !scan.TakeKeyword("BY") || !TakeColumnList(scan, query.table, grouped) ||
      grouped.size() != query.columns.size() || !scan.AtEnd()) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < grouped.size(); ++i)
    if (!Scanner::Equal(grouped[i], query.columns[i])) return std::nullopt;
  // A pair naming the same column twice is refused.
  if (query.columns.size() == 2 && Scanner::Equal(query.columns[0], query.columns[1])) return std::nullopt;
  return query;
}

// Always appends extra, e.g. with no conditions and extra "T.C > ?" the result is " WHERE T.C >
// ?".
std::string Where(const GroupedQuery& query, const std::string& extra) {
  std::string where;
  for (const auto& condition : query.conditions) where += (where.empty() ? " WHERE " : " AND ") + condition;
  return where + (where.empty() ? " WHERE " : " AND ") + extra;
}

// The plan's lines (the detail column of EXPLAIN QUERY PLAN); nothing when it does not prepare.
std::vector<std::string> PlanOf(sqlite3* handle, const std::string& sql) {
  std::vector<std::string> lines;
  sqlite3_stmt* statement = nullptr;
  // A failed prepare leaves statement null, and finalizing null does nothing, so the result is an
  // empty plan; column 3 is the detail text.
  if (sqlite3_prepare_v2(handle, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
      lines.emplace_back(detail ? detail : "");
    }
  }
  sqlite3_finalize(statement);
  return lines;
}

// Whether the engine answers the query by one seek on an index, without sorting.
bool IsIndexSeek(const std::vector<std::string>& plan) {
  // A SCAN line or a temporary B-tree anywhere disqualifies the plan even when a SEARCH line
  // exists; an empty plan gives false.
  bool seeks = false;
  for (const std::string& line : plan) {
    if (line.rfind("SEARCH ", 0) == 0 && line.find(" INDEX ") != std::string::npos) seeks = true;
    if (line.find("TEMP B-TREE") != std::string::npos || line.rfind("SCAN ", 0) == 0) return false;
  }
  return seeks;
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
  // The SEARCH line must end with the range on the grouped column itself, e.g. "... INDEX ix (X=?
  // AND C>?)", so that the index is seeked on C rather than merely filtered.
  const std::string bound = query.columns[0] + ">?)";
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

// The first row, in the order of the two columns, after the group of the row `current`
// (a NULL comes before every value, as in the index).
std::string NextRowAfter(const GroupedQuery& query, const std::string& first, const std::string& second,
                         const std::string& current) {
  // If current.y is NULL, the next row has the same x and a non-null y; otherwise it has the same
  // x and a larger y. COALESCE falls back to the first row with a larger or non-null x. "IS" lets
  // a NULL x match a NULL x. The result is NULL when no group follows.
  const std::string order = " ORDER BY " + first + ", " + second + " LIMIT 1)";
  const std::string row = "(SELECT " + query.table + ".rowid FROM " + query.table;
  const std::string sameFirst = first + " IS " + current + ".x AND ";
  return "COALESCE(CASE WHEN " + current + ".y IS NULL THEN " + row + Where(query, sameFirst + second + " IS NOT NULL") +
         order + " ELSE " + row + Where(query, sameFirst + second + " > " + current + ".y") + order + " END, CASE WHEN " +
         current + ".x IS NULL THEN " + row + Where(query, first + " IS NOT NULL") + order + " ELSE " + row +
         Where(query, first + " > " + current + ".x") + order + " END)";
}

// Two grouped columns: a walk from group to group in the order of an index that holds the
// conditions' columns and then the two (in either order, as the engine reads such a GROUP BY
// from an index), each step a seek to the first row after the current group.
std::optional<std::string> PairSeekForm(sqlite3* handle, const GroupedQuery& query) {
  const std::string a = query.table + "." + query.columns[0];
  const std::string b = query.table + "." + query.columns[1];
  // Tries the order (a, b) and then (b, a); an order is taken only when both step queries plan as
  // index seeks.
  for (const auto& [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
    const std::string row = "SELECT " + query.table + ".rowid FROM " + query.table;
    const std::string order = " ORDER BY " + first + ", " + second + " LIMIT 1";
    if (!IsIndexSeek(PlanOf(handle, row + Where(query, first + " IS ? AND " + second + " > ?") + order)) ||
        !IsIndexSeek(PlanOf(handle, row + Where(query, first + " > ?") + order))) {
      continue;
    }
    // The first row of the whole result in index order, filtered by the conditions alone.
    std::string start = row;
    for (std::size_t i = 0; i < query.conditions.size(); ++i) start += (i ? " AND " : " WHERE ") + query.conditions[i];
    // The columns without the "T." prefix, as the recursive table's x and y.
    const std::string hit = " hit." + first.substr(query.table.size() + 1) + ", hit." + second.substr(query.table.size() + 1);
    // When the walk runs in the order (b, a), x holds b, so the output swaps x and y back to the
    // names and order of the SELECT.
    const bool swapped = first == b;
    // The recursion stops when NextRowAfter gives NULL, because joining on rowid = NULL finds no
    // row. If no row matches at all, the anchor is empty.
    return "WITH RECURSIVE seek(r, x, y) AS (SELECT hit.rowid," + hit + " FROM " + query.table +
           " AS hit WHERE hit.rowid = (" + start + order + ") UNION ALL SELECT hit.rowid," + hit + " FROM seek JOIN " +
           query.table + " AS hit ON hit.rowid = " + NextRowAfter(query, first, second, "seek") + ") SELECT " +
           (swapped ? "y" : "x") + " AS " + query.columns[0] + ", " + (swapped ? "x" : "y") + " AS " +
           query.columns[1] + " FROM seek";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> GroupedSeekForm(sqlite3* handle, const std::string& engineSql) {
  const auto query = Parse(engineSql);
  if (!query) return std::nullopt;
  if (query->columns.size() == 2) return PairSeekForm(handle, *query);
  // The grouped column is qualified as "T.C", as the bound check in SeeksByIndex expects.
  const std::string column = query->table + "." + query->columns[0];
  if (!SeeksByIndex(handle, *query, column)) return std::nullopt;
  std::string first = "SELECT MIN(" + column + ") FROM " + query->table;
  for (std::size_t i = 0; i < query->conditions.size(); ++i) first += (i ? " AND " : " WHERE ") + query->conditions[i];
  const std::string next =
      "SELECT (SELECT MIN(" + column + ") FROM " + query->table + Where(*query, column + " > seek.v") + ")";
  // MIN skips NULLs, so a NULL group is emitted first through EXISTS, then each non-null value.
  // For values NULL, 3, 3, 7 the seek gives 3, 7, then NULL (which stops it), and the output is
  // NULL, 3, 7.
  return "WITH RECURSIVE seek(v) AS (" + first + " UNION ALL " + next +
         " FROM seek WHERE seek.v IS NOT NULL) SELECT NULL AS " + query->columns[0] + " WHERE EXISTS (SELECT 1 FROM " +
         query->table + Where(*query, column + " IS NULL") + ") UNION ALL SELECT v FROM seek WHERE v IS NOT NULL";
}

}  // namespace platform::db
