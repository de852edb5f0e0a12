// robotech's readers of outside files on any input (two NUL-separated texts): the Fanuc table
// builder either refuses a table with its line and reason, or builds a database that holds one
// row per technology line with every text unchanged and every number equal, and the table
// written back in quoted form gives the same statements; the material-list reader gives back
// the names of a list written from them, and a database name shown from the list maps back.
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "fanuc_columns.h"
#include "fanuc_database_builder.h"
#include "fuzz_check.h"
#include "material_list.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/delimited_text.h"
#include "temp_file.h"

namespace {

std::string QuotedField(const std::string& field) {
  std::string quoted = "\"";
  for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The table's header and technology lines as the builder cuts them.
std::vector<std::vector<std::string>> TableFields(const std::string& source) {
  std::vector<std::vector<std::string>> lines;
  // A spreadsheet's UTF-8 mark ahead of the header is no part of its first column's name.
  std::size_t begin = source.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (begin < source.size()) {
    std::size_t end = source.find('\n', begin);
    if (end == std::string::npos) end = source.size();
    std::string text = source.substr(begin, end - begin);
    begin = end + 1;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (!text.empty() && text[0] != '#') lines.push_back(platform::SplitDelimitedText(text));
  }
  return lines;
}

void CheckStoredRows(const std::string& path, const std::vector<std::vector<std::string>>& lines) {
  platform::db::Database database;
  database.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb)};DBQ=" + path);
  platform::db::Recordset rows(database);
  rows.Open("SELECT * FROM [Standard]");
  std::size_t line = 1;
  for (; !rows.IsEOF(); rows.MoveNext(), ++line) {
    FUZZ_CHECK(line < lines.size(), "more rows than technology lines");
    for (const auto& column : robotech::FanucColumns()) {
      std::size_t at = 0;
      while (lines[0][at] != column.name) ++at;
      const std::string& field = lines[line][at];
      const std::string stored = rows.GetFieldValue(column.name);
      if (!column.number) {
        FUZZ_CHECK(stored == field, column.name + " stored as [" + stored + "] for [" + field + "]");
      } else if (field.empty()) {
        FUZZ_CHECK(stored.empty(), column.name + " of an empty field stored as " + stored);
      } else {
        const double expected = std::strtod(field.c_str(), nullptr);
        const double read = std::strtod(stored.c_str(), nullptr);
        FUZZ_CHECK(read == expected || std::fabs(read - expected) <= 1e-12 * std::fabs(expected),
                   column.name + " " + field + " stored as " + stored);
      }
    }
  }
  FUZZ_CHECK(line == lines.size(), "a technology line is missing from the database");
}

void CheckTableBuilder(const std::string& source) {
  static const fuzz::TempFile file(".mdb");
  std::vector<std::string> statements;
  try {
    statements = robotech::FanucDatabaseStatements(source);
  } catch (const std::runtime_error& refusal) {
    const std::string reason = refusal.what();
    FUZZ_CHECK(reason.starts_with("line ") || reason == "no header line naming the columns", reason);
    return;
  }
  const auto lines = TableFields(source);
  try {
    platform::db::CreateDatabaseFile(file.Path(), statements);
  } catch (const platform::db::DbException& failure) {
    FUZZ_CHECK(false, std::string("an accepted table does not build: ") + failure.what());
  }
  CheckStoredRows(file.Path(), lines);
  std::string written;
  for (const auto& fields : lines) {
    for (std::size_t i = 0; i < fields.size(); ++i) written += (i ? "," : "") + QuotedField(fields[i]);
    written += "\r\n";
  }
  FUZZ_CHECK(robotech::FanucDatabaseStatements(written) == statements, "the table written back builds otherwise");
}

bool Writable(const std::string& name) {
  // A line break would end the list line and "***" makes a header line: no name holds them.
  return name.find_first_of("\r\n") == std::string::npos && name.find("***") == std::string::npos;
}

void CheckMaterialList(fuzz::InputReader& input) {
  robotech::MaterialList read;
  read.ReadText(std::string(input.Text()));
  for (const auto& [number, name] : read.Entries()) {
    FUZZ_CHECK(number >= 0 && number <= 9, "material number " + std::to_string(number));
    FUZZ_CHECK(read.DisplayMaterialName(read.MaterialNumberOf(name)) == name, "a listed name maps to another");
  }

  std::map<int, std::string> names;
  for (unsigned count = input.Byte() % 10; count > 0; --count) {
    const int number = input.Byte() % 10;
    const std::string name(input.Text());
    if (Writable(name)) names[number] = name;
  }
  std::string text = "*** Werkstoffe ***\r\n";
  for (const auto& [number, name] : names) text += "'" + name + "' " + std::to_string(number) + "\r\n";
  robotech::MaterialList list;
  list.ReadText(text);
  FUZZ_CHECK(list.Entries() == names, "a written list reads back otherwise");
  std::map<std::string, int> shown;
  for (const auto& [number, name] : names) ++shown[name];
  for (int number = 1; number <= 9; ++number) {
    const std::string database = robotech::DatabaseMaterialName(number);
    const std::string name = list.ShownName(database);
    // The way back takes the first number of a name, so only names shown once map back.
    if (shown[name] > 1 || list.MaterialNumberOf(name) != number) continue;
    FUZZ_CHECK(list.DatabaseNameOf(name) == database, "shown name " + name + " maps back otherwise");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  fuzz::InputReader input(data, size);
  CheckTableBuilder(std::string(input.Text()));
  CheckMaterialList(input);
  return 0;
}
