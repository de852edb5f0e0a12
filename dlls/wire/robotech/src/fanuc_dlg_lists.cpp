// Fanuc_Dlg: the series, the material list and the list steps down to the height range.
#include "fanuc_dlg.h"
#include "fanuc_dlg_ids.h"

namespace robotech {

// Changing series throws away every list, choice and display, then fills the materials of the new
// series; OK is switched off first.
void Fanuc_Dlg::ResetSelection(const std::string& series, int index) {
  EnableOk(false);
  series_ = series;
  seriesIndex_ = index;
  for (int id : {ids::kMaterialList, ids::kWireList, ids::kHeightList, ids::kRangeList, ids::kNozzleList})
    EmptyList(id);
  DisableConditionButtons();
  ClearTechnologyDisplay();
  ClearRadioGroups();
  // FillMaterialList clears the radios and the display once more before it queries.
  FillMaterialList();
}

void Fanuc_Dlg::FillMaterialList() {
  ClearRadioGroups();
  ClearTechnologyDisplay();
  Combo(ids::kMaterialList).EnableWindow(true);
  for (int id : {ids::kWireList, ids::kHeightList, ids::kRangeList, ids::kNozzleList})
    Combo(id).EnableWindow(false);
  DisableConditionButtons();
  std::vector<std::string> names;
  try {
    // All dependent lists were just emptied, so series_ is the list choice that has changed for
    // this query.
    names = database_.QueryMaterials(CurrentValues());
  } catch (const platform::db::DbException& failure) {
    // A database that could not be used was said once when it was opened; a new failure is
    // shown. The list stays empty; the user may pick the other series or Reset.
    if (databaseUsable_) ShowDatabaseFailure(failure);
    return;
  }
  for (const std::string& name : names) Combo(ids::kMaterialList).AddString(materials_.ShownName(name));
}

// This is one step of the chain material, wire, height, range, nozzle: it clears, queries with the
// current choices and fills the target list. When exactly one entry comes back, it selects that
// entry and runs the next step, so a run of single answers goes on down the chain.
void Fanuc_Dlg::RunListStep(const std::vector<int>& emptied,
                            std::vector<std::string> (FanucDatabase::*query)(const QueryValues&), int target,
                            void (Fanuc_Dlg::*next)()) {
  EnableOk(false);
  ClearRadioGroups();
  ClearTechnologyDisplay();
  // The values are read before the lists are emptied, because emptying loses the choices the query
  // needs.
  const QueryValues values = CurrentValues();
  for (int id : emptied) EmptyList(id);
  DisableConditionButtons();
  // Unlike FillMaterialList, this step does not catch a DbException, so the failure leaves the
  // step part-done.
  const std::vector<std::string> found = (database_.*query)(values);
  platform::ui::ComboBox& list = Combo(target);
  for (const std::string& value : found) list.AddString(value);
  // An empty result leaves the target disabled; each caller's emptied list includes its target, so
  // EmptyList has already disabled it.
  if (!found.empty()) list.EnableWindow(true);
  if (found.size() == 1) {
    list.SetCurSel(0);
    (this->*next)();
  }
}

void Fanuc_Dlg::OnMaterialChanged() {
  RunListStep({ids::kHeightList, ids::kWireList, ids::kNozzleList, ids::kRangeList},
              &FanucDatabase::QueryWireDiameters, ids::kWireList, &Fanuc_Dlg::OnWireDiameterChanged);
}

void Fanuc_Dlg::OnWireDiameterChanged() {
  RunListStep({ids::kHeightList, ids::kNozzleList, ids::kRangeList}, &FanucDatabase::QueryHeights,
              ids::kHeightList, &Fanuc_Dlg::OnHeightChanged);
}

void Fanuc_Dlg::OnHeightChanged() {
  // The height step fills the range list with combined heights; the nozzles come after the range.
  RunListStep({ids::kNozzleList, ids::kRangeList}, &FanucDatabase::QueryCombinedHeights, ids::kRangeList,
              &Fanuc_Dlg::OnHeightRangeChanged);
}

void Fanuc_Dlg::OnHeightRangeChanged() {
  RunListStep({ids::kNozzleList}, &FanucDatabase::QueryNozzles, ids::kNozzleList, &Fanuc_Dlg::OnNozzleChanged);
}

}  // namespace robotech
