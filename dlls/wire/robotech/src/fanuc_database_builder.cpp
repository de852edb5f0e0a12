#include "fanuc_database_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "fanuc_columns.h"
#include "hostapi/list_files.h"
#include "platform/db/database.h"
#include "platform/db/sql_text.h"
#include "platform/delimited_text.h"
#include "platform/files.h"

namespace robotech {
namespace {

std::string CreateTable() {
  std::string sql = "CREATE TABLE [Standard] (";
  const auto& columns = FanucColumns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i) sql += ", ";
    sql += columns[i].name;
    sql += columns[i].number ? " REAL" : std::string(" TEXT COLLATE ") + platform::db::kTextCollation;
  }
  return sql + ")";
}

struct Line {
  int number;
  std::vector<std::string> fields;
};

// A number the database can store and give back: no infinity, no NaN, nothing that overflows.
bool IsFiniteNumber(const std::string& text) {
  return platform::db::IsSqlNumber(text) && std::isfinite(std::strtod(text.c_str(), nullptr));
}

// Spreadsheets of countries that write a decimal comma export their tables with ';' between the
// columns: the header line tells which of the two a table uses.
char Delimiter(const std::string& header) {
  const auto count = [&](char c) { return std::count(header.begin(), header.end(), c); };
  return count(';') > count(',') ? ';' : ',';
}

// The table's lines with their fields, and whether its numbers are written with a decimal comma.
struct Table {
  std::vector<Line> lines;
  bool decimalComma = false;
};

Table TableLines(const std::string& source) {
  Table table;
  std::vector<Line>& lines = table.lines;
  char delimiter = 0;
  int number = 0;
  // A table saved as UTF-8 by a spreadsheet starts with a byte-order mark.
  for (const std::string& text : host::WholeLines(host::WithoutByteOrderMark(source))) {
    ++number;
    if (text.empty() || text[0] == '#') continue;
    if (!delimiter) delimiter = Delimiter(text);
    lines.push_back({number, platform::SplitDelimitedText(text, delimiter)});
  }
  table.decimalComma = delimiter == ';';
  return table;
}

// "0,25" of a decimal-comma table is 0.25; a text with a point in it stays as it is.
std::string WithDecimalPoint(std::string value) {
  if (value.find('.') == std::string::npos && std::count(value.begin(), value.end(), ',') == 1)
    std::replace(value.begin(), value.end(), ',', '.');
  return value;
}

std::runtime_error LineError(int line, const std::string& reason) {
  return std::runtime_error("line " + std::to_string(line) + ": " + reason);
}

// For each column of the table, its field index in the source.
std::vector<std::size_t> ColumnOrder(const Line& header) {
  std::map<std::string, std::size_t> position;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    if (!position.emplace(header.fields[i], i).second)
      throw LineError(header.number, "column " + header.fields[i] + " is named twice");
  }
  std::vector<std::size_t> order;
  for (const auto& column : FanucColumns()) {
    const auto found = position.find(column.name);
    if (found == position.end()) throw LineError(header.number, "column " + column.name + " is missing");
    order.push_back(found->second);
    position.erase(found);
  }
  if (!position.empty()) throw LineError(header.number, "unknown column " + position.begin()->first);
  return order;
}

std::string Insert(const Line& line, const std::vector<std::size_t>& order, bool decimalComma) {
  const auto& columns = FanucColumns();
  std::string sql = "INSERT INTO [Standard] VALUES (";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::string& field = line.fields[order[c]];
    const std::string value = decimalComma && columns[c].number ? WithDecimalPoint(field) : field;
    if (c) sql += ", ";
    if (!columns[c].number) {
      sql += platform::db::SqlTextLiteral(value);
    } else if (value.empty()) {
      sql += "NULL";
    } else if (IsFiniteNumber(value)) {
      sql += value;
    } else {
      throw LineError(line.number, columns[c].name + " '" + value + "' is not a " +
                                       (platform::db::IsSqlNumber(value) ? "finite number" : "number"));
    }
  }
  return sql + ")";
}

}  // namespace

std::vector<std::string> FanucDatabaseStatements(const std::string& source) {
  const Table table = TableLines(source);
  const std::vector<Line>& lines = table.lines;
  if (lines.empty()) throw std::runtime_error("no header line naming the columns");
  const std::vector<std::size_t> order = ColumnOrder(lines.front());
  std::vector<std::string> statements{CreateTable()};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].fields.size() != lines.front().fields.size())
      throw LineError(lines[i].number, std::to_string(lines[i].fields.size()) + " fields where the header has " +
                                           std::to_string(lines.front().fields.size()));
    statements.push_back(Insert(lines[i], order, table.decimalComma));
  }
  return statements;
}

bool BuildFanucDatabase(const std::string& sourcePath, const std::string& targetPath, std::string* error) {
  std::string reason;
  const auto source = platform::ReadWholeFile(platform::NativePath(sourcePath), &reason);
  if (!source) {
    *error = sourcePath + ": " + reason;
    return false;
  }
  try {
    platform::db::CreateDatabaseFile(targetPath, FanucDatabaseStatements(*source));
  } catch (const std::exception& failure) {
    *error = sourcePath + ": " + failure.what();
    return false;
  }
  return true;
}

}  // namespace robotech
