// The selection dialog's template: every list has its label beside it, on a row of its own.
#include <gtest/gtest.h>

#include "ona_dialog_template.h"
#include "ona_dlg_ids.h"

namespace axtech {

namespace {

const platform::ui::ControlTemplate& ById(int id) {
  for (const auto& control : OnaDialogTemplate().controls)
    if (control.id == id) return control;
  throw std::runtime_error("no control " + std::to_string(id));
}

TEST(OnaDialogTemplate, EachLabelSitsBesideItsOwnControlAndNoOtherLabel) {
  const std::pair<int, int> labelled[] = {
      {ids::kMachineLabel, ids::kMachine},           {ids::kThicknessLabel, ids::kThickness},
      {ids::kMaterialLabel, ids::kMaterial},         {ids::kWireDiameterLabel, ids::kWireDiameter},
      {ids::kWireTypeLabel, ids::kWireType},         {ids::kFlushingLabel, ids::kFlushing},
      {ids::kTrimcutLabel, ids::kTrimcut},
  };
  for (const auto& [labelId, listId] : labelled) {
    const auto& label = ById(labelId);
    const auto& list = ById(listId);
    // Within the list's row: its top at most two units off the label's.
    EXPECT_LE(std::abs(label.y - list.y), 2) << labelId;
    for (const auto& other : OnaDialogTemplate().controls) {
      if (other.id == labelId || other.kind != platform::ui::ControlKind::Static || other.x != label.x) continue;
      EXPECT_GE(std::abs(other.y - label.y), 8) << labelId << " and " << other.id;
    }
  }
  // The technology name's label heads the field below the trim-cut list.
  EXPECT_GT(ById(ids::kTechnologyLabel).y, ById(ids::kTrimcut).y + 8);
  EXPECT_LT(ById(ids::kTechnologyLabel).y, ById(ids::kTechnologyName).y);
  // The buttons stay inside the dialog.
  EXPECT_LE(ById(ids::kOk).y + ById(ids::kOk).cy, OnaDialogTemplate().cy);
}

}  // namespace

}  // namespace axtech
