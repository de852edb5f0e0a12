// The database layer's own steps against the plain engine, on statements composed from any
// input: an INSERT run through the insert cache is accepted or refused as the engine refuses
// its text, and stores the same values; a grouped list query answered by index seeks gives the
// same rows as the engine's own grouping; the Access-dialect step changes nothing a second time
// and leaves every quoted part as it was; the plug-ins' own statement shapes (the cascade's
// grouped lists, the two-column material list, ORDER BY, DELETE * FROM, the Fanuc [Standard]
// queries with their ";" and numbers glued to AND) read through a record set give the rows the
// plain engine gives for the same text.
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <string>
#include <vector>

#include "../src/db_engine.h"
#include "../src/db_grouped_seek.h"
#include "fuzz_check.h"
#include "platform/db/database.h"
#include "platform/db/db_exception.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "temp_file.h"

namespace {

using platform::db::FromAccessDialect;

// The schema of both connections: texts compared as the plug-ins' tables compare them, and an
// index that lets a grouped list of A under conditions on D and B seek from value to value.
const char* const kSchema =
    "CREATE TABLE T (A TEXT COLLATE ANSI_NOCASE, B REAL, C INTEGER, D TEXT COLLATE ANSI_NOCASE);"
    "CREATE INDEX T_DBA ON T (D, B, A); CREATE INDEX T_C ON T (C)";

sqlite3* OpenMemory() {
  sqlite3* handle = platform::db::OpenEngine(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
  FUZZ_CHECK(sqlite3_exec(handle, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK, sqlite3_errmsg(handle));
  return handle;
}

struct Connections {
  sqlite3* cached = OpenMemory();  // statements through the insert cache
  sqlite3* plain = OpenMemory();   // statements as the engine reads their text
  platform::db::InsertCache inserts;
};

// Runs one statement of the engine's dialect; false when the engine refuses it.
bool RunPlain(sqlite3* handle, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, &tail) != SQLITE_OK || !statement) return false;
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE && std::string_view(tail).find_first_not_of(" \t\r\n;") == std::string_view::npos;
}

struct Value {
  int type;
  std::string text;
  double real;
};

std::vector<std::vector<Value>> Rows(sqlite3* handle, const std::string& sql, std::vector<std::string>* names = nullptr) {
  sqlite3_stmt* statement = nullptr;
  FUZZ_CHECK(sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK, sql);
  std::vector<std::vector<Value>> rows;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      rows.back().push_back({sqlite3_column_type(statement, i), platform::db::ColumnText(statement, i),
                             sqlite3_column_double(statement, i)});
    }
  }
  if (names)
    for (int i = 0; i < sqlite3_column_count(statement); ++i) names->push_back(sqlite3_column_name(statement, i));
  sqlite3_finalize(statement);
  return rows;
}

bool SameStored(const Value& a, const Value& b) {
  if (a.type != b.type) return false;
  if (a.type != SQLITE_FLOAT) return a.text == b.text;
  return a.real == b.real || (std::isnan(a.real) && std::isnan(b.real));
}

bool SameTable(const std::vector<std::vector<Value>>& a, const std::vector<std::vector<Value>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t r = 0; r < a.size(); ++r)
    for (std::size_t c = 0; c < a[r].size(); ++c)
      if (!SameStored(a[r][c], b[r][c])) return false;
  return true;
}

// Text taken into a statement: no ";" (one statement only) and no "(" (no function calls,
// whose results may differ between two runs).
std::string Raw(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (c != ';' && c != '(') kept += c;
  return kept;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

std::string NumberText(fuzz::InputReader& input) {
  static const char kSigns[] = "0123456789.eE+-";
  std::string number;
  for (unsigned count = 1 + input.Byte() % 24; count > 0; --count) number += kSigns[input.Byte() % 15];
  return number;
}

std::string Literal(fuzz::InputReader& input) {
  switch (input.Byte() % 6) {
    case 0: return NumberText(input);
    case 1: return Quoted(input.Text());
    case 2: return input.Byte() % 2 ? "True" : "False";
    case 3: return "NULL";
    case 4: return "-" + NumberText(input);
    default: return Raw(input.Text());
  }
}

// The quoted texts and bracketed names of a statement, in order; an unclosed one runs to the end.
std::vector<std::string> QuotedParts(std::string_view sql) {
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char open = sql[i];
    if (open != '\'' && open != '"' && open != '[') continue;
    const char close = open == '[' ? ']' : open;
    std::size_t end = i + 1;
    while (end < sql.size() && !(sql[end] == close && !(close != ']' && end + 1 < sql.size() && sql[end + 1] == close)))
      end += sql[end] == close ? 2 : 1;
    parts.emplace_back(sql.substr(i, std::min(end + 1, sql.size()) - i));
    i = end;
  }
  return parts;
}

void CheckDialect(const std::string& sql) {
  const std::string engine = FromAccessDialect(sql);
  FUZZ_CHECK(FromAccessDialect(engine) == engine, "the dialect step changes its own result: " + engine);
  FUZZ_CHECK(QuotedParts(engine) == QuotedParts(sql), "the dialect step changed a quoted part: " + engine);
}

void CheckInsert(Connections& db, fuzz::InputReader& input) {
  static const char* const kHeads[] = {"INSERT INTO T (A, B, C, D) VALUES (", "insert into T(A,B,C,D) values(",
                                       "INSERT INTO [T] ([A], [B], [C], [D]) VALUES ( "};
  std::string sql = kHeads[input.Byte() % 3];
  for (int i = 0; i < 4; ++i) sql += (i ? ", " : "") + Literal(input);
  sql += input.Byte() % 8 ? ")" : ") " + Raw(input.Text());
  CheckDialect(sql);
  bool cachedAccepted = true;
  try {
    if (!db.inserts.TryExecute(db.cached, sql)) cachedAccepted = RunPlain(db.cached, FromAccessDialect(sql));
  } catch (const platform::db::DbException&) {
    cachedAccepted = false;
  }
  const bool plainAccepted = RunPlain(db.plain, FromAccessDialect(sql));
  FUZZ_CHECK(cachedAccepted == plainAccepted, "acceptance differs for: " + sql);
  const char* const kAll = "SELECT A, B, C, D FROM T ORDER BY rowid";
  FUZZ_CHECK(SameTable(Rows(db.cached, kAll), Rows(db.plain, kAll)), "stored values differ after: " + sql);
}

void CheckGroupedQuery(Connections& db, fuzz::InputReader& input) {
  static const char* const kColumns[] = {"A", "B", "C", "D"};
  const char* grouped = kColumns[input.Byte() % 4];
  std::string sql = std::string("SELECT T.") + grouped + " FROM T";
  const unsigned conditions = input.Byte() % 4;
  for (unsigned i = 0; i < conditions; ++i) {
    sql += i ? " AND " : " WHERE ";
    sql += std::string("(T.") + kColumns[input.Byte() % 4] + " = " + (input.Byte() % 2 ? Quoted(input.Text()) : NumberText(input)) + " )";
  }
  sql += std::string(" GROUP BY T.") + grouped;
  CheckDialect(sql);
  const std::string engine = FromAccessDialect(sql);
  const auto seeks = platform::db::GroupedSeekForm(db.plain, engine);
  if (!seeks) return;
  std::vector<std::string> engineNames, seekNames;
  const auto engineRows = Rows(db.plain, engine, &engineNames);
  const auto seekRows = Rows(db.plain, *seeks, &seekNames);
  FUZZ_CHECK(engineNames == seekNames, "column names differ: " + *seeks);
  FUZZ_CHECK(SameTable(engineRows, seekRows) && engineRows.size() == seekRows.size(),
             "rows differ: " + engine + "\n" + *seeks);
}

// A technology table with the plug-ins' column names and indexes, and a Fanuc [Standard] table,
// in a file that a record set reads through the database layer and the plain engine reads
// directly.
const std::vector<std::string> kProductionSchema = {
    "CREATE TABLE Technology (MachineName TEXT COLLATE ANSI_NOCASE, Height REAL, MaterialName TEXT COLLATE "
    "ANSI_NOCASE, WireDiameter REAL, WireTypeName TEXT COLLATE ANSI_NOCASE, Pressure TEXT COLLATE ANSI_NOCASE, "
    "Trim TEXT COLLATE ANSI_NOCASE, NumberOfCuts INTEGER, MaterialKey INTEGER, WireTypeKey INTEGER)",
    "CREATE INDEX TechnologyCascade ON Technology (MachineName, Height, MaterialName, WireDiameter, WireTypeName, "
    "Pressure, Trim, NumberOfCuts)",
    "CREATE INDEX TechnologyHeight ON Technology (Height)",
    "CREATE INDEX TechnologyMaterialKey ON Technology (MaterialKey, MaterialName)",
    "CREATE INDEX TechnologyWireTypeKey ON Technology (WireTypeKey, WireTypeName, WireDiameter)",
    "CREATE TABLE [Standard] (Series TEXT COLLATE ANSI_NOCASE, MaterialName TEXT COLLATE ANSI_NOCASE, WireDiameter "
    "REAL, Height REAL, KombHeight TEXT COLLATE ANSI_NOCASE, Nozzle TEXT COLLATE ANSI_NOCASE, NumberOfCuts INTEGER)",
};

// The cascade's columns in the order of its index; each list is grouped under equal values of
// the ones before it.
struct Column {
  const char* name;
  bool number;
};
constexpr Column kCascade[] = {{"MachineName", false}, {"Height", true},        {"MaterialName", false},
                               {"WireDiameter", true}, {"WireTypeName", false}, {"Pressure", false},
                               {"Trim", false},        {"NumberOfCuts", true}};
constexpr Column kKeys[] = {{"MaterialKey", true}, {"MaterialName", false}, {"WireTypeKey", true},
                            {"WireTypeName", false}, {"WireDiameter", true}};

// Few values, so that rows share groups; texts in several cases, as names repeat in the table.
std::string PoolValue(fuzz::InputReader& input, bool number) {
  static const char* const kTexts[] = {"Brass", "BRASS", "brass", "Steel", "O'Neil", "", "Cu 0.25", "steel "};
  static const char* const kNumbers[] = {"0", "0.25", "0.3", "12.5", "50", "-1", "1E-3", "100"};
  const unsigned pick = input.Byte();
  if (pick % 11 == 10) return "NULL";
  return number ? kNumbers[pick % 8] : Quoted(kTexts[pick % 8]);
}

struct ProductionDatabase {
  fuzz::TempFile file{".mdb"};
  platform::db::Database layer;
  sqlite3* plain = nullptr;

  ProductionDatabase() {
    platform::db::CreateDatabaseFile(file.Path(), kProductionSchema);
    layer.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb)};DBQ=" + file.Path());
    plain = platform::db::OpenEngine(file.Path(), SQLITE_OPEN_READWRITE);
  }
};

using TextRows = std::vector<std::vector<std::string>>;

// Texts compared as the tables compare them; the case a group shows is the engine's choice.
std::string Folded(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

TextRows LayerRows(platform::db::Database& database, const std::string& sql) {
  platform::db::Recordset rows(database);
  rows.Open(sql);
  TextRows read;
  for (; !rows.IsEOF(); rows.MoveNext()) {
    read.emplace_back();
    for (int i = 0; i < rows.GetFieldCount(); ++i) read.back().push_back(Folded(rows.GetFieldValue(i)));
  }
  return read;
}

TextRows PlainRows(sqlite3* handle, const std::string& sql) {
  TextRows read;
  for (const auto& row : Rows(handle, FromAccessDialect(sql))) {
    read.emplace_back();
    for (const Value& value : row) read.back().push_back(Folded(value.text));
  }
  return read;
}

std::string Describe(const TextRows& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (const std::string& value : row) text += "[" + value + "]";
    text += "\n";
  }
  return text;
}

std::string Condition(fuzz::InputReader& input, const char* table, const Column& column) {
  return std::string(table) + column.name + (input.Byte() % 4 ? " = " : "=") + PoolValue(input, column.number);
}

// One statement of a shape the plug-ins send, with whether its row order is part of its meaning.
std::string ProductionStatement(fuzz::InputReader& input, bool* ordered) {
  *ordered = false;
  const unsigned shape = input.Byte() % 6;
  if (shape == 0) {
    // A cascade list: grouped under equal values of the lists above it.
    const unsigned level = input.Byte() % 8;
    std::string sql = std::string("SELECT Technology.") + kCascade[level].name + " FROM Technology";
    bool first = true;
    for (unsigned i = 0; i < level; ++i) {
      if (input.Byte() % 4 == 0) continue;
      sql += std::string(first ? " WHERE (" : " AND (") + Condition(input, "Technology.", kCascade[i]) + " )";
      first = false;
    }
    return sql + " GROUP BY Technology." + kCascade[level].name;
  }
  if (shape == 1) {
    // The material list of the dialog and the list files' pairs: two columns grouped together.
    const Column& first = kKeys[input.Byte() % 5];
    const Column& second = kKeys[input.Byte() % 5];
    if (first.name == second.name) return "SELECT Technology.MaterialName,Technology.MaterialKey FROM Technology GROUP BY Technology.MaterialName,Technology.MaterialKey";
    std::string sql = std::string("SELECT Technology.") + first.name + ",Technology." + second.name + " FROM Technology";
    if (input.Byte() % 2) sql += " WHERE (" + Condition(input, "Technology.", kKeys[input.Byte() % 5]) + " )";
    return sql + " GROUP BY Technology." + first.name + ",Technology." + second.name;
  }
  if (shape == 2) {
    // The technology list, ordered by the number of cuts.
    std::string sql = "SELECT * FROM Technology";
    for (unsigned i = 0, count = input.Byte() % 4; i < count; ++i)
      sql += std::string(i ? " AND (" : " WHERE (") + Condition(input, "Technology.", kCascade[input.Byte() % 8]) + " )";
    *ordered = true;
    return sql + " ORDER BY Technology.NumberOfCuts, Technology.rowid";
  }
  // The Fanuc queries: [Standard], numbers glued to the next AND, a closing ";".
  static const Column kFanuc[] = {{"Series", false}, {"MaterialName", false}, {"WireDiameter", true},
                                  {"Height", true},  {"KombHeight", false},   {"Nozzle", false},
                                  {"NumberOfCuts", true}};
  const Column& listed = kFanuc[input.Byte() % 7];
  std::string sql = std::string("SELECT ") + listed.name + " FROM [Standard]";
  std::string previous;
  for (unsigned i = 0, count = input.Byte() % 4; i < count; ++i) {
    const Column& column = kFanuc[input.Byte() % 7];
    // A value is glued to the next AND as the Fanuc queries write it ("Height=50AND ...").
    const bool glued = previous != "NULL" && input.Byte() % 2;
    previous = PoolValue(input, column.number);
    sql += std::string(i ? (glued ? "AND " : " AND ") : " WHERE ") + column.name + "=" + previous;
  }
  sql += std::string(" GROUP BY ") + listed.name;
  if (shape == 4) {
    sql += std::string(" ORDER BY ") + listed.name;
    *ordered = true;
  }
  return sql + (shape == 5 ? "" : ";");
}

void FillProductionTables(ProductionDatabase& db, fuzz::InputReader& input) {
  std::string where;
  if (input.Byte() % 3 == 0) where = " WHERE (Technology." + Condition(input, "", kCascade[input.Byte() % 8]) + " )";
  db.layer.ExecuteSQL(" DELETE * FROM Technology" + where);
  db.layer.ExecuteSQL("DELETE * FROM [Standard]");
  for (unsigned rows = input.Byte() % 24; rows > 0 && !input.Empty(); --rows) {
    std::string sql = "INSERT INTO Technology (MachineName, Height, MaterialName, WireDiameter, WireTypeName, Pressure, "
                      "Trim, NumberOfCuts, MaterialKey, WireTypeKey) VALUES (";
    for (std::size_t i = 0; i < 8; ++i) sql += PoolValue(input, kCascade[i].number) + ", ";
    sql += std::to_string(input.Byte() % 4) + ", " + std::to_string(input.Byte() % 4) + ")";
    db.layer.ExecuteSQL(sql);
    db.layer.ExecuteSQL("INSERT INTO [Standard] (Series, MaterialName, WireDiameter, Height, KombHeight, Nozzle, "
                        "NumberOfCuts) VALUES (" + PoolValue(input, false) + ", " + PoolValue(input, false) + ", " +
                        PoolValue(input, true) + ", " + PoolValue(input, true) + ", " + PoolValue(input, false) +
                        ", " + PoolValue(input, false) + ", " + PoolValue(input, true) + ")");
  }
}

void CheckProductionStatements(fuzz::InputReader& input) {
  static ProductionDatabase db;
  FillProductionTables(db, input);
  for (int step = 0; step < 8 && !input.Empty(); ++step) {
    bool ordered = false;
    const std::string sql = ProductionStatement(input, &ordered);
    CheckDialect(sql);
    TextRows layer;
    try {
      layer = LayerRows(db.layer, sql);
    } catch (const platform::db::DbException& failure) {
      FUZZ_CHECK(false, "the record set refuses " + sql + ": " + failure.what());
    }
    TextRows plain = PlainRows(db.plain, sql);
    if (!ordered) {
      std::sort(layer.begin(), layer.end());
      std::sort(plain.begin(), plain.end());
    }
    FUZZ_CHECK(layer == plain, sql + "\nrecord set:\n" + Describe(layer) + "engine:\n" + Describe(plain));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  static Connections db;
  for (sqlite3* handle : {db.cached, db.plain}) sqlite3_exec(handle, "DELETE FROM T", nullptr, nullptr, nullptr);
  fuzz::InputReader input(data, size);
  // A leading "P" picks the plug-ins' statement shapes on their tables.
  if (size > 0 && data[0] == 'P') {
    input.Byte();
    CheckProductionStatements(input);
    return 0;
  }
  CheckDialect(std::string(input.Text()));
  for (int step = 0; step < 16 && !input.Empty(); ++step) {
    if (input.Byte() % 4) {
      CheckInsert(db, input);
    } else {
      CheckGroupedQuery(db, input);
    }
  }
  return 0;
}
