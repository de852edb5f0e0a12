/*
 * Builds the in-memory template for the technology selection dialog: a fixed set of labels, five
 * combo boxes, two radio groups of two (series, punch or die) plus a hidden third punch/die
 * button, a four-button quality group, read-only result fields and a report list view, followed by
 * one push button per entry of ConditionButtons() and the OK, Cancel and Reset buttons. Each
 * control with kGroupStart opens a new group, and the control after a group carries the next
 * kGroupStart, which ends that group, so the series, punch/die and quality buttons each form their
 * own group.
 */
#include "fanuc_dlg_template.h"

#include "conditions.h"
#include "fanuc_dlg_ids.h"

namespace robotech {

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;

platform::ui::DialogTemplate FanucDialogTemplate() {
  namespace ui = platform::ui;
  using K = ControlKind;
  platform::ui::DialogTemplate t;
  t.id = ids::kTemplate;
  t.caption = "*Select Fanuc technology";
  t.cx = 392;
  t.cy = 425;
  t.font = "MS Sans Serif";
  t.fontSize = 8;
  // Material and height take the drop-down list style; the wire, range and nozzle combos get only
  // sorting and a scroll bar, and the height list is the only one not sorted.
  const unsigned list = ui::kDropDownList | ui::kVerticalScroll;
  // The result fields are only written by the code through SetDlgItemText, never typed into.
  const unsigned field = ui::kReadOnly | ui::kBorder;
  // The count field and its label are hidden, yet CountTechnologyRows still writes the count
  // there; the hidden, disabled third punch/die button keeps the group at three members.
  t.controls = {
      {ids::kStatic, K::Static, "FANUC ROBOCUT", 10, 6, 100, 10},
      {ids::kSeries0, K::RadioButton, "0iD/0iC", 150, 5, 60, 10, ui::kGroupStart},
      {ids::kSeries1, K::RadioButton, "1iD/1iC", 220, 5, 60, 10},
      {ids::kLabelMaterial, K::Static, "*Material", 10, 26, 75, 10, ui::kGroupStart},
      {ids::kMaterialList, K::ComboBox, "", 90, 24, 110, 120, list | ui::kSorted},
      {ids::kLabelWire, K::Static, "*wire diameter", 10, 46, 75, 10},
      {ids::kWireList, K::ComboBox, "", 90, 44, 110, 120, ui::kSorted | ui::kVerticalScroll},
      {ids::kLabelHeight, K::Static, "*Height [mm]", 10, 66, 75, 10},
      {ids::kHeightList, K::ComboBox, "", 90, 64, 110, 120, list},
      {ids::kLabelRange, K::Static, "*Height range", 10, 86, 75, 10},
      {ids::kRangeList, K::ComboBox, "", 90, 84, 110, 120, ui::kSorted | ui::kVerticalScroll},
      {ids::kLabelNozzle, K::Static, "*Nozzle distance", 10, 106, 75, 10},
      {ids::kNozzleList, K::ComboBox, "", 90, 104, 110, 120, ui::kSorted | ui::kVerticalScroll},
      {ids::kGroupPunchOrDie, K::GroupBox, "*Punches/Dies", 215, 20, 80, 58},
      {ids::kPunch, K::RadioButton, "*Punches", 223, 32, 65, 10, ui::kGroupStart},
      {ids::kDie, K::RadioButton, "*Die", 223, 46, 65, 10},
      {ids::kEither, K::RadioButton, "Egal", 223, 60, 65, 10, ui::kHidden | ui::kDisabled},
      {ids::kGroupQuality, K::GroupBox, "*Justage", 302, 20, 80, 72, ui::kGroupStart},
      {ids::kSure2, K::RadioButton, "*Sure 2", 310, 32, 65, 10, ui::kGroupStart},
      {ids::kSure1, K::RadioButton, "*Sure 1", 310, 46, 65, 10},
      {ids::kStandard, K::RadioButton, "*Standard", 310, 60, 65, 10},
      {ids::kHighSpeed, K::RadioButton, "*High Speed", 310, 74, 65, 10},
      {ids::kLabelCuts, K::Static, "*Number of Cut", 215, 100, 80, 10, ui::kGroupStart},
      {ids::kCuts, K::Edit, "", 302, 98, 80, 12, field},
      {ids::kLabelRa, K::Static, "*Ra [\xB5m]", 215, 115, 80, 10},
      {ids::kRa, K::Edit, "", 302, 113, 80, 12, field},
      {ids::kLabelPrecision, K::Static, "*Precision [\xB5m]", 215, 130, 80, 10},
      {ids::kPrecision, K::Edit, "", 302, 128, 80, 12, field},
      {ids::kLabelSpeed, K::Static, "*Average Speed", 215, 145, 80, 10},
      {ids::kSpeed, K::Edit, "", 302, 143, 80, 12, field},
      {ids::kLabelVersion, K::Static, "*Version", 215, 160, 80, 10},
      {ids::kVersion, K::Edit, "", 302, 158, 80, 12, field},
      {ids::kStatic, K::Static, "Anzahl Ergebnisse:", 10, 130, 75, 10, ui::kHidden},
      {ids::kCount, K::Edit, "", 90, 128, 40, 12, field | ui::kHidden},
      {ids::kCutList, K::ListView, "", 10, 178, 372, 48, ui::kReportView | ui::kBorder},
  };
  // Each condition button sits on a grid by its 1-based column and row: x = 35 + 36 * (column -
  // 1), y = 230 + 20 * (row - 1), so column 3, row 2 lands at 107, 250; the 33 by 17 size leaves a
  // gap of 3 to each neighbour. All start disabled; OnNozzleChanged enables those the database
  // returns.
  for (const ConditionButton& condition : ConditionButtons()) {
    t.controls.push_back({condition.id, K::PushButton, std::string(condition.name),
                          35 + 36 * (condition.column - 1), 230 + 20 * (condition.row - 1), 33, 17,
                          ui::kDisabled});
  }
  // OK is the default button but starts disabled; ShowTechnology enables it only once a row with a
  // valid cut count is shown.
  t.controls.push_back({ids::kOk, K::PushButton, "OK", 215, 400, 50, 14, ui::kDefaultButton | ui::kDisabled});
  t.controls.push_back({ids::kCancel, K::PushButton, "*Cancel", 272, 400, 50, 14});
  t.controls.push_back({ids::kReset, K::PushButton, "Reset", 332, 400, 50, 14});
  return t;
}

}  // namespace robotech
