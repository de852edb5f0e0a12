#include "ona_dialog_template.h"

namespace axtech {

using namespace platform::ui;

namespace {

ControlTemplate Label(int id, const char* text, int x, int y, int cx, int cy) {
  return {id, ControlKind::Static, text, x, y, cx, cy, 0};
}

ControlTemplate DropDown(int id, int x, int y, int cx, int cy, bool enabled) {
  return {id, ControlKind::ComboBox, "", x, y, cx, cy,
          kDropDownList | kSorted | kVerticalScroll | (enabled ? 0u : kDisabled)};
}

ControlTemplate ReadOnlyEdit(int id, int x, int y, int cx, int cy) {
  return {id, ControlKind::Edit, "", x, y, cx, cy, kReadOnly | kBorder};
}

ControlTemplate Report(int id, int x, int y, int cx, int cy, unsigned extra) {
  return {id, ControlKind::ListView, "", x, y, cx, cy, kReportView | kBorder | extra};
}

}  // namespace

const DialogTemplate& OnaDialogTemplate() {
  using namespace ona_ids;
  static const DialogTemplate design{
      kDialog,
      "*Select ONA AX Technology",
      // One row taller than the design, so that each label of the lists has its own row.
      0, 0, 383, 311,
      "MS Shell Dlg",
      8,
      {
          {kOk, ControlKind::PushButton, "OK", 123, 291, 50, 14, kDefaultButton},
          {kCancel, ControlKind::PushButton, "Abbrechen", 205, 291, 50, 14, 0},
          Label(kVersionLabel, "*Version", 243, 5, 44, 8),
          ReadOnlyEdit(kVersion, 301, 4, 75, 12),
          Label(kMachineLabel, "*Machine", 7, 4, 86, 8),
          DropDown(kMachine, 149, 3, 68, 58, true),
          Label(kThicknessLabel, "*Thickness", 7, 20, 86, 8),
          DropDown(kThickness, 149, 19, 68, 58, true),
          Label(kMaterialLabel, "*Material", 7, 36, 86, 8),
          DropDown(kMaterial, 149, 35, 68, 65, false),
          Label(kWireDiameterLabel, "*Wire Diameter", 7, 54, 86, 8),
          DropDown(kWireDiameter, 149, 52, 68, 65, false),
          Label(kWireTypeLabel, "*Wire Type", 7, 70, 86, 8),
          DropDown(kWireType, 149, 68, 68, 65, false),
          Label(kFlushingLabel, "*Flushing", 7, 86, 86, 8),
          DropDown(kFlushing, 149, 84, 68, 59, false),
          Label(kTrimcutLabel, "*Trim-cut Technology", 7, 102, 86, 8),
          DropDown(kTrimcut, 149, 100, 68, 63, false),
          Label(kTechnologyLabel, "*Technology", 7, 118, 151, 8),
          ReadOnlyEdit(kTechnologyName, 7, 130, 369, 12),
          Report(kTechnologyList, 7, 144, 369, 79, 0),
          Label(kCutsLabel, "*Number of cuts", 7, 227, 64, 8),
          ReadOnlyEdit(kNumberOfCuts, 74, 225, 40, 12),
          Report(kCutsList, 7, 240, 369, 42, kDisabled),
          {kFrame, ControlKind::Frame, "", 240, 30, 128, 55, 0},
      }};
  return design;
}

}  // namespace axtech
