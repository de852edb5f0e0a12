// Ona_Dlg: the seven drop-down lists and how a selection refills the lists below it.
#include "ona_dialog_template.h"
#include "ona_dlg.h"
#include "platform/db/recordset.h"
#include "platform/strings.h"
#include "unit_text.h"

using namespace ona_ids;
using platform::db::Recordset;

namespace {

// The list of each level, from the machine down to the trim-cut technology.
constexpr int kListOfLevel[Ona_Dlg::kLevels] = {kMachine,  kThickness, kMaterial, kWireDiameter,
                                                 kWireType, kFlushing,  kTrimcut};

}  // namespace

void Ona_Dlg::OnSelChange(Level level) {
  ClearBelow(level);
  const Selection selection = CurrentSelection();
  // The wire type's own text is not the test: an empty wire type still narrows the flushings.
  const std::string* const testText[kLevels] = {
      &selection.machine,      &selection.thickness, &selection.material, &selection.wireDiameter,
      &selection.material,     &selection.flushing,  &selection.trimcut};
  if (testText[level]->empty()) return;
  SetWhere(selection, level);
  if (level == kTrimcutLevel) return FillTechnologyList();

  static constexpr std::size_t kTargetColumn[kLevels - 1] = {
      TechnologyColumns::kHeight,       TechnologyColumns::kMaterialName, TechnologyColumns::kWireDiameter,
      TechnologyColumns::kWireTypeName, TechnologyColumns::kPressure,     TechnologyColumns::kTrim};
  m_sSQL.clear();
  m_db.BuildSQL(m_sTable, m_sSQL, true, Column(kTargetColumn[level]), m_whereList, "");
  Recordset recordset(m_db.GetDatabase());
  recordset.Open(m_sSQL);
  const Level targetLevel = static_cast<Level>(level + 1);
  FillList(targetLevel, level, recordset);
  recordset.Close();
  Combo(kListOfLevel[targetLevel]).EnableWindow(true);
}

void Ona_Dlg::FillList(Level list, Level shownBy, Recordset& rows) {
  Combo(kListOfLevel[list]).ResetContent();
  m_valuesBehind[list].clear();
  AddEntry(list, "", "");
  for (; !rows.IsEOF(); rows.MoveNext()) {
    const std::string value = rows.GetFieldValue(0);
    AddEntry(list, Shown(shownBy, value), value);
  }
}

void Ona_Dlg::AddEntry(Level list, const std::string& shown, const std::string& value) {
  auto& values = m_valuesBehind[list];
  auto& combo = Combo(kListOfLevel[list]);
  combo.SetItemData(combo.AddString(shown), static_cast<std::intptr_t>(values.size()));
  values.push_back(value);
}

std::string Ona_Dlg::ValueBehind(Level list) const {
  const auto& combo = Combo(kListOfLevel[list]);
  const int selected = combo.GetCurSel();
  if (selected < 0) return {};
  const auto& values = m_valuesBehind[list];
  const auto position = static_cast<std::size_t>(combo.GetItemData(selected));
  return position < values.size() ? values[position] : std::string();
}

bool Ona_Dlg::SelectStartValue(Level list, const std::string& value) {
  if (value.empty()) return false;
  auto& combo = Combo(kListOfLevel[list]);
  for (int entry = 0; entry < combo.GetCount(); ++entry) {
    const auto position = static_cast<std::size_t>(combo.GetItemData(entry));
    if (position < m_valuesBehind[list].size() && platform::ToLower(m_valuesBehind[list][position]) == platform::ToLower(value))
      return combo.SetCurSel(entry) >= 0;
  }
  return false;
}

void Ona_Dlg::ClearBelow(int level) {
  for (int below = level + 1; below < kLevels; ++below) {
    auto& list = Combo(kListOfLevel[below]);
    list.EnableWindow(false);
    list.ResetContent();
    m_valuesBehind[below].clear();
  }
  // Nothing of the technology shown so far may stay to be handed over under the new choice.
  List(kCutsList).DeleteAllItems();
  List(kTechnologyList).DeleteAllItems();
  SetDlgItemText(kNumberOfCuts, "");
  SetDlgItemText(kTechnologyName, "");
  m_powerList.clear();
  m_technologies.clear();
  m_shown.reset();
}

Ona_Dlg::Selection Ona_Dlg::CurrentSelection() const {
  Selection selection;
  const auto& machines = Combo(kMachine);
  if (machines.GetCurSel() >= 0) selection.machine = machines.GetWindowText();
  selection.thickness = ValueBehind(kThicknessLevel);
  selection.material = ValueBehind(kMaterialLevel);
  selection.wireDiameter = ValueBehind(kWireDiameterLevel);
  selection.wireType = Combo(kWireType).GetWindowText();
  selection.flushing = Combo(kFlushing).GetWindowText();
  selection.trimcut = Combo(kTrimcut).GetWindowText();
  return selection;
}

void Ona_Dlg::SetWhere(const Selection& selection, Level upTo) {
  using TC = TechnologyColumns;
  const struct {
    std::size_t column;
    const std::string& value;
    ValueKind kind;
  } conditions[kLevels] = {
      {TC::kMachineName, selection.machine, ValueKind::Text},
      {TC::kHeight, selection.thickness, ValueKind::Number},
      {TC::kMaterialName, selection.material, ValueKind::Text},
      {TC::kWireDiameter, selection.wireDiameter, ValueKind::Number},
      {TC::kWireTypeName, selection.wireType, ValueKind::Text},
      {TC::kPressure, selection.flushing, ValueKind::Text},
      {TC::kTrim, selection.trimcut, ValueKind::Text},
  };
  m_whereList.clear();
  for (int level = kMachineLevel; level <= upTo; ++level) {
    const auto& condition = conditions[level];
    if (level == kMachineLevel && condition.value.empty()) continue;
    m_whereList.push_back(WhereEntry(Column(condition.column), condition.value, condition.kind));
  }
}

std::string Ona_Dlg::Shown(Level handler, const std::string& value) const {
  switch (handler) {
    case kMachineLevel:
      return ToUnit(value, 1, 4);
    case kThicknessLevel:
      return m_maps.MatNameByKey(m_maps.DBMatKeyByName(value));
    case kMaterialLevel:
      return ToUnit(value, 2, 3);
    default:
      return value;
  }
}
