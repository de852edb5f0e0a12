/*
 * Builds the texts of the host's material and wire list files from the rows of a table.
 * HostListFileTexts empties two process-wide line lists and fills them: the material list gets a
 * header and one line per name under each MaterialKey, translated and kept to one line, and the
 * wire list gets one line per WireTypeKey. Both lists are returned joined with CR LF, under the
 * file names of the run's material and wire paths. Keys come from a grouped query, and each key's
 * values from a second query filtered on it. A failed value read throws DbException.
 */
#include "host_list_files.h"

#include "import_run_state.h"
#include "platform/db/db_exception.h"
#include "platform/db/recordset.h"
#include "platform/files.h"
#include "platform/strings.h"
#include "translation_lists.h"

namespace axtech {

namespace {

// The two process-wide line lists, refilled by every run.
std::vector<std::string>& MaterialLines() {
  static std::vector<std::string> lines;
  return lines;
}

std::vector<std::string>& WireLines() {
  static std::vector<std::string> lines;
  return lines;
}

// Calls back with each key of the grouped query on the key column.
template <typename EachKey>
void ForEachKey(DBSet& database, const std::string& table, const char* keyColumn, EachKey eachKey) {
  std::string sql;
  database.BuildSQL(table, sql, true, keyColumn, {}, "");
  platform::db::Recordset keys(database.GetDatabase());
  keys.Open(sql);
  while (!keys.IsEOF()) {
    // Column 0 of the grouped query is the key, passed on as text.
    eachKey(keys.GetFieldValue(0));
    keys.MoveNext();
  }
  keys.Close();
}

std::vector<std::string> ValuesUnderKey(DBSet& database, const std::string& table, const char* column,
                                        const char* keyColumn, const std::string& sKey) {
  std::vector<std::string> values;
  // The key is compared as a number, so the text from the key query is matched by value.
  if (!database.GetColumnValues(values, table, column, {WhereEntry(keyColumn, sKey, ValueKind::Number)}))
    throw platform::db::DbException(std::string("cannot read ") + column);
  return values;
}

void CollectMaterialLines(DBSet& database, const std::string& table) {
  auto& lines = MaterialLines();
  lines.push_back("'*** Material Desc.  Material Code");
  ForEachKey(database, table, "MaterialKey", [&](const std::string& sKey) {
    for (const std::string& value : ValuesUnderKey(database, table, "MaterialName", "MaterialKey", sKey)) {
      std::string sTranslatedMaterial = value;
      // The translation is looked up by the numeric key: "12" gives 12.
      TranslateMaterialName(TheTranslationLists(), sTranslatedMaterial, platform::LeadingInt(sKey));
      // Quoted name, 20 blanks, key: name Steel under key 12 gives "'Steel'
      // 12".
      lines.push_back(platform::Format("'%s'                    %s", OneLineName(sTranslatedMaterial).c_str(),
                                       sKey.c_str()));
    }
  });
}

void CollectWireLines(DBSet& database, const std::string& table) {
  auto& lines = WireLines();
  lines.push_back("'*** Wire Code | Wire desc | wirediameter");
  ForEachKey(database, table, "WireTypeKey", [&](const std::string& sKey) {
    const auto names = ValuesUnderKey(database, table, "WireTypeName", "WireTypeKey", sKey);
    const auto diameters = ValuesUnderKey(database, table, "WireDiameter", "WireTypeKey", sKey);
    // Only the last name and diameter under a key are used; a key without any gives empty text.
    const std::string sWireName = OneLineName(names.empty() ? "" : names.back());
    const std::string sWirediameter = diameters.empty() ? "" : diameters.back();
    // Key 3, name Brass, diameter 0.25 gives "3 'Brass <0.25>' 0.25".
    lines.push_back(platform::Format("%s '%s <%s>' %s", sKey.c_str(), sWireName.c_str(), sWirediameter.c_str(),
                                     sWirediameter.c_str()));
  });
}

}  // namespace

std::string OneLineName(const std::string& name) {
  std::string line;
  line.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\r' || name[i] == '\n') {
      line += ' ';
      // CR LF counts as one break, so "A\r\nB" gives "A B", while "A\n\nB" gives two blanks.
      if (name[i] == '\r' && i + 1 < name.size() && name[i + 1] == '\n') ++i;
    } else {
      line += name[i];
    }
  }
  return line;
}

static std::string FileNameOf(const std::string& path) {
  // Both separators are taken, so either form of path gives the bare file name.
  const auto separator = path.find_last_of("\\/");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::vector<ListFileText> HostListFileTexts(DBSet& database, const std::string& table) {
  // The lists outlive the call, so they are emptied first; without this a second run would repeat
  // the first run's lines.
  MaterialLines().clear();
  WireLines().clear();
  CollectMaterialLines(database, table);
  CollectWireLines(database, table);
  const ImportRunParameters& run = TheImportRunParameters();
  return {{FileNameOf(run.sMaterialFile), platform::CrLfText(MaterialLines())},
          {FileNameOf(run.sWiretypeFile), platform::CrLfText(WireLines())}};
}

}  // namespace axtech
