// Ona_Dlg: the host arguments, the name maps and the preselection of the start values.
#include "dialog_messages.h"
#include "hostapi/calls.h"
#include "hostapi/service_types.h"
#include "list_file_store.h"
#include "ona_dlg.h"
#include "ona_dlg_ids.h"
#include "platform/db/recordset.h"
#include "platform/strings.h"

#include <cctype>

namespace axtech {

using platform::db::Recordset;

namespace {

// Added to message 5167 where the table holds no technology at all.
constexpr const char* kNoTechnologiesYet =
    "The technology database holds no technologies yet: run the technology import first.";

}  // namespace

void Ona_Dlg::FillStartSelection() {
  BringListFilesInLineBeforeReading(database_.GetDatabase(), postDataFolder_);
  maps_.ReadMaterialList(sCountryCode_);
  ReadDBMaterials();
  maps_.ReadWireList(sCountryCode_);
  if (!database_.OpenDB(dbPath_)) return ShowDatabaseFailure(database_.LastFailure());
  try {
    if (!FillMachines()) return ShowDatabaseMessage(kNoMatchingTechnology.Translated() + "\n" + kNoTechnologiesYet);
    FillAllThicknesses();
  } catch (const platform::db::DbException& error) {
    // A table that cannot be read is no choice to offer: said once, and the end writes 0.
    return ShowDatabaseFailure(error);
  }
  try {
    Preselect();
  } catch (const platform::db::DbException&) {
    // Silent on purpose: the start values are a convenience, read from the tables that were
    // just filled without failure. What could not be preselected is left to the user, whose
    // next choice meets any lasting failure again and has it shown.
  }
}

void Ona_Dlg::ReadStartArguments() {
  startMode_ = host::LoadInt(0);
  blockId_ = host::LoadInt(kDataBlockIdKind);
  sCountryCode_ = host::LoadString();
  host::LoadInt(0);  // passed by the host, not used
  const double startHeight = host::LoadDouble();
  startMaterialKey_ = host::LoadInt(0);
  const double startWireDiameter = host::LoadDouble();
  startWireKey_ = host::LoadInt(0);
  sFlushing_ = host::LoadString();
  sTrimcuttech_ = host::LoadString();
  // With the decimals of the lists, so that a start value finds the entry that shows it.
  const bool metric = unitsFactor_ == 1.0;
  sStartHeight_ = platform::Format(metric ? "%.1f" : "%.4f", startHeight);
  sStartWireD_ = platform::Format(metric ? "%.2f" : "%.3f", startWireDiameter);
}

void Ona_Dlg::ReadDBMaterials() {
  if (!database_.OpenDB(dbPath_)) return;
  const std::string name = table_ + "." + Column(TechnologyColumns::kMaterialName);
  const std::string key = table_ + "." + Column(TechnologyColumns::kMaterialKey);
  try {
    Recordset recordset(database_.GetDatabase());
    recordset.Open("SELECT " + name + "," + key + " FROM " + table_ + " GROUP BY " + name + "," + key);
    for (; !recordset.IsEOF(); recordset.MoveNext())
      maps_.DBMatMap[platform::LeadingInt(recordset.GetFieldValue(1))] = recordset.GetFieldValue(0);
  } catch (const platform::db::DbException&) {
    // Silent on purpose: the start reads the same table right after and shows its failure
    // once there; a box here would say it twice. The rows read so far stay in the map.
  }
}

bool Ona_Dlg::FillMachines() {
  auto& machines = Combo(ids::kMachine);
  sql_.clear();
  database_.BuildSQL(table_, sql_, true, Column(TechnologyColumns::kMachineName), {}, "");
  Recordset recordset(database_.GetDatabase());
  recordset.Open(sql_);
  std::vector<std::string> names;
  for (; !recordset.IsEOF(); recordset.MoveNext()) names.push_back(recordset.GetFieldValue(0));
  recordset.Close();
  if (names.empty()) return false;
  for (const std::string& name : names) machines.AddString(name);
  // The entry that is the machine itself: a prefix search would open AX3 on AX30.
  machines.SetCurSel(machines.FindStringExact(-1, OpeningMachine(names)));
  return true;
}

std::string Ona_Dlg::OpeningMachine(const std::vector<std::string>& machines) const {
  const std::string model = platform::ToLower(ReadHostGlobalText("$_MACHINE_MODEL"));
  const auto isWordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  const auto namesAsWord = [&](const std::string& machine) {
    const std::string name = platform::ToLower(machine);
    if (name.empty()) return false;
    for (auto at = model.find(name); at != std::string::npos; at = model.find(name, at + 1)) {
      const std::size_t end = at + name.size();
      if ((at == 0 || !isWordCharacter(model[at - 1])) && (end == model.size() || !isWordCharacter(model[end])))
        return true;
    }
    return false;
  };
  const std::string* named = nullptr;
  for (const std::string& machine : machines) {
    if (!namesAsWord(machine)) continue;
    if (named) return machines.front();  // the model names more than one
    named = &machine;
  }
  return named ? *named : machines.front();
}

void Ona_Dlg::FillAllThicknesses() {
  sql_.clear();
  database_.BuildSQL(table_, sql_, true, Column(TechnologyColumns::kHeight), {}, "");
  Recordset recordset(database_.GetDatabase());
  recordset.Open(sql_);
  FillList(ona_cascade::LevelOf(ids::kThickness), recordset);
}

// The entry that shows the start value itself: a prefix could pick another height or wire.
bool Ona_Dlg::SelectStart(int listId, const std::string& text) {
  if (text.empty()) return false;
  auto& list = Combo(listId);
  const int entry = list.FindStringExact(-1, text);
  return entry >= 0 && list.SetCurSel(entry) >= 0;
}

void Ona_Dlg::Preselect() {
  using ona_cascade::LevelOf;
  if (!SelectStart(ids::kThickness, sStartHeight_)) return;
  OnSelChange(LevelOf(ids::kThickness));
  // The material whose database name carries the start key; two host names may be equal.
  if (!SelectStartValue(LevelOf(ids::kMaterial), maps_.DBMatNameByKey(startMaterialKey_)) &&
      !SelectStart(ids::kMaterial, maps_.MatNameByKey(startMaterialKey_)))
    return;
  OnSelChange(LevelOf(ids::kMaterial));
  if (!SelectStart(ids::kWireDiameter, sStartWireD_)) return;
  OnSelChange(LevelOf(ids::kWireDiameter));
  if (!SelectStart(ids::kWireType, maps_.WirNameByKey(startWireKey_))) return;
  if (startMode_ != 0 && startMode_ != 1) return;
  OnSelChange(LevelOf(ids::kWireType));
  if (startMode_ == 0) return;
  if (!SelectStart(ids::kFlushing, sFlushing_)) return;
  OnSelChange(LevelOf(ids::kFlushing));
  if (!SelectStart(ids::kTrimcut, sTrimcuttech_)) return;
  OnSelChange(LevelOf(ids::kTrimcut));
}

}  // namespace axtech
