// Ona_Dlg: the seven drop-down lists and how a selection refills the lists below it.
#include "ona_dialog_template.h"
#include "ona_dlg.h"
#include "platform/db/recordset.h"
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
  auto& target = Combo(kListOfLevel[level + 1]);
  target.ResetContent();
  target.AddString("");
  for (; !recordset.IsEOF(); recordset.MoveNext()) target.AddString(Shown(level, recordset.GetFieldValue(0)));
  recordset.Close();
  target.EnableWindow(true);
}

void Ona_Dlg::ClearBelow(int level) {
  for (int below = level + 1; below < kLevels; ++below) {
    auto& list = Combo(kListOfLevel[below]);
    list.EnableWindow(false);
    list.ResetContent();
  }
  List(kCutsList).DeleteAllItems();
  List(kTechnologyList).DeleteAllItems();
  SetDlgItemText(kNumberOfCuts, "");
}

Ona_Dlg::Selection Ona_Dlg::CurrentSelection() const {
  Selection selection;
  const auto& machines = Combo(kMachine);
  if (machines.GetCurSel() >= 0) selection.machine = machines.GetWindowText();
  selection.thickness = ToMMText(Combo(kThickness).GetWindowText(), m_dUnitsFactor);
  selection.material = m_maps.DBMatNameByKey(m_maps.MatKeyByName(Combo(kMaterial).GetWindowText()));
  selection.wireDiameter = ToMMText(Combo(kWireDiameter).GetWindowText(), m_dUnitsFactor);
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
