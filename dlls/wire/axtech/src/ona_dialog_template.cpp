/*
 * Describes the ONA selection dialog as a table of controls, built by small helpers and kept in
 * one static DialogTemplate that is returned by reference. The starred texts show only until the
 * dialog sets its translated texts at start.
 */
#include "ona_dialog_template.h"

#include "ona_dlg_ids.h"

namespace axtech {

using namespace platform::ui;

namespace {

// A label carries no style bits.
ControlTemplate Label(int id, const char* text, int x, int y, int cx, int cy) {
  return {id, ControlKind::Static, text, x, y, cx, cy, 0};
}

// Every list is a sorted drop-down list with a vertical scroll bar; a list created disabled also
// gets kDisabled.
ControlTemplate DropDown(int id, int x, int y, int cx, int cy, bool enabled) {
  return {id, ControlKind::ComboBox, "", x, y, cx, cy,
          kDropDownList | kSorted | kVerticalScroll | (enabled ? 0u : kDisabled)};
}

ControlTemplate ReadOnlyEdit(int id, int x, int y, int cx, int cy) {
  return {id, ControlKind::Edit, "", x, y, cx, cy, kReadOnly | kBorder};
}

// A report-style list view with a border; extra adds styles, such as kDisabled for the cuts list.
ControlTemplate Report(int id, int x, int y, int cx, int cy, unsigned extra) {
  return {id, ControlKind::ListView, "", x, y, cx, cy, kReportView | kBorder | extra};
}

}  // namespace

const DialogTemplate& OnaDialogTemplate() {
  // Built on the first call. After the id and title come x, y, width and height, then the font and
  // its size. Only the machine and thickness lists start enabled.
  static const DialogTemplate design{
      ids::kTemplate,
      "*Select ONA AX Technology",
      // One row taller than the design, so that each label of the lists has its own row.
      0, 0, 383, 311,
      "MS Shell Dlg",
      8,
      {
          {ids::kOk, ControlKind::PushButton, "OK", 123, 291, 50, 14, kDefaultButton},
          {ids::kCancel, ControlKind::PushButton, "Abbrechen", 205, 291, 50, 14, 0},
          Label(ids::kVersionLabel, "*Version", 243, 5, 44, 8),
          ReadOnlyEdit(ids::kVersion, 301, 4, 75, 12),
          Label(ids::kMachineLabel, "*Machine", 7, 4, 86, 8),
          DropDown(ids::kMachine, 149, 3, 68, 58, true),
          Label(ids::kThicknessLabel, "*Thickness", 7, 20, 86, 8),
          DropDown(ids::kThickness, 149, 19, 68, 58, true),
          Label(ids::kMaterialLabel, "*Material", 7, 36, 86, 8),
          DropDown(ids::kMaterial, 149, 35, 68, 65, false),
          Label(ids::kWireDiameterLabel, "*Wire Diameter", 7, 54, 86, 8),
          DropDown(ids::kWireDiameter, 149, 52, 68, 65, false),
          Label(ids::kWireTypeLabel, "*Wire Type", 7, 70, 86, 8),
          DropDown(ids::kWireType, 149, 68, 68, 65, false),
          Label(ids::kFlushingLabel, "*Flushing", 7, 86, 86, 8),
          DropDown(ids::kFlushing, 149, 84, 68, 59, false),
          Label(ids::kTrimcutLabel, "*Trim-cut Technology", 7, 102, 86, 8),
          DropDown(ids::kTrimcut, 149, 100, 68, 63, false),
          Label(ids::kTechnologyLabel, "*Technology", 7, 118, 151, 8),
          ReadOnlyEdit(ids::kTechnologyName, 7, 130, 369, 12),
          Report(ids::kTechnologyList, 7, 144, 369, 79, 0),
          Label(ids::kCutsLabel, "*Number of cuts", 7, 227, 64, 8),
          ReadOnlyEdit(ids::kNumberOfCuts, 74, 225, 40, 12),
          Report(ids::kCutsList, 7, 240, 369, 42, kDisabled),
          {ids::kFrame, ControlKind::Frame, "", 240, 30, 128, 55, 0},
      }};
  return design;
}

}  // namespace axtech
