#include "host_list_files.h"

#include "import_run_state.h"
#include "platform/db/db_exception.h"
#include "platform/db/recordset.h"
#include "platform/files.h"
#include "platform/strings.h"
#include "translation_lists.h"

namespace {

const char* const kTable = "Technology";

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
void ForEachKey(DBSet& database, const char* keyColumn, EachKey eachKey) {
  std::string sql;
  database.BuildSQL(kTable, sql, true, keyColumn, {}, "");
  platform::db::Recordset keys(database.GetDatabase());
  keys.Open(sql);
  while (!keys.IsEOF()) {
    eachKey(keys.GetFieldValue(0));
    keys.MoveNext();
  }
  keys.Close();
}

std::vector<std::string> ValuesUnderKey(DBSet& database, const char* column, const char* keyColumn,
                                        const std::string& sKey) {
  std::vector<std::string> values;
  if (!database.GetColumnValues(values, kTable, column, {WhereEntry(keyColumn, sKey, ValueKind::Number)}))
    throw platform::db::DbException(std::string("cannot read ") + column);
  return values;
}

void CollectMaterialLines(DBSet& database) {
  auto& lines = MaterialLines();
  lines.push_back("'*** Material Desc.  Material Code");
  ForEachKey(database, "MaterialKey", [&](const std::string& sKey) {
    for (const std::string& value : ValuesUnderKey(database, "MaterialName", "MaterialKey", sKey)) {
      std::string sTranslatedMaterial = value;
      TranslateMaterialName(TheTranslationLists(), sTranslatedMaterial, platform::LeadingInt(sKey));
      lines.push_back(platform::Format("'%s'                    %s", OneLineName(sTranslatedMaterial).c_str(),
                                       sKey.c_str()));
    }
  });
}

void CollectWireLines(DBSet& database) {
  auto& lines = WireLines();
  lines.push_back("'*** Wire Code | Wire desc | wirediameter");
  ForEachKey(database, "WireTypeKey", [&](const std::string& sKey) {
    const auto names = ValuesUnderKey(database, "WireTypeName", "WireTypeKey", sKey);
    const auto diameters = ValuesUnderKey(database, "WireDiameter", "WireTypeKey", sKey);
    const std::string sWireName = OneLineName(names.empty() ? "" : names.back());
    const std::string sWirediameter = diameters.empty() ? "" : diameters.back();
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
      if (name[i] == '\r' && i + 1 < name.size() && name[i + 1] == '\n') ++i;
    } else {
      line += name[i];
    }
  }
  return line;
}

bool StageHostListFiles(DBSet& database, StagedListFiles& files, std::string& failure) {
  MaterialLines().clear();
  WireLines().clear();
  CollectMaterialLines(database);
  CollectWireLines(database);
  const ImportRunParameters& run = TheImportRunParameters();
  return files.Stage(MaterialLines(), run.sMaterialFile, failure) &&
         files.Stage(WireLines(), run.sWiretypeFile, failure);
}

StagedListFiles::~StagedListFiles() {
  for (const auto& [temporary, target] : staged_) platform::RemoveFile(temporary);
}

bool StagedListFiles::Stage(const std::vector<std::string>& lines, const std::string& path, std::string& failure) {
  const auto separator = path.find_last_of("\\/");
  const std::string strFolder = (separator == std::string::npos ? std::string() : path.substr(0, separator)) + "\\";
  if (!platform::DirectoryExists(strFolder) && !platform::FileExists(strFolder)) platform::CreateFolder(strFolder);
  const auto temporary = platform::WriteBeside(path, platform::CrLfText(lines), &failure);
  if (!temporary) return false;
  staged_.emplace_back(*temporary, path);
  return true;
}

bool StagedListFiles::MoveIntoPlace(std::string& failure) {
  while (!staged_.empty()) {
    const auto [temporary, target] = staged_.front();
    if (!platform::MoveIntoPlace(temporary, target, &failure)) return false;
    staged_.erase(staged_.begin());
  }
  return true;
}
