// Fanuc_Dlg: condition, punch or die, quality, and the technology row that matched.
#include <algorithm>

#include "conditions.h"
#include "fanuc_dlg.h"
#include "fanuc_dlg_ids.h"
#include "platform/strings.h"

namespace robotech {

namespace ui = platform::ui;

void Fanuc_Dlg::OnNozzleChanged() {
  EnableOk(false);
  ClearRadioGroups();
  ClearTechnologyDisplay();
  const QueryValues values = CurrentValues();
  DisableConditionButtons();
  const std::vector<std::string> conditions = database_.QueryConditions(values);
  for (const std::string& name : conditions)
    if (const ConditionButton* button = ConditionByName(name)) ButtonAt(button->id).EnableWindow(true);
  if (conditions.size() != 1) return;
  // A single condition is taken at once, also one without a button to show it.
  condition_ = conditions.front();
  cuts_ = platform::Format("%d", CutsOfCondition(condition_));
  ReleaseConditionButtons();
  PressConditionButton(condition_);
  SelectCondition();
  GotoDlgCtrl(ids::kOk);
}

void Fanuc_Dlg::OnConditionButton(int id) {
  const ConditionButton* button = ConditionById(id);
  condition_ = std::string(button->name);
  cuts_ = platform::Format("%d", button->cuts);
  SelectCondition();
  ReleaseConditionButtons();
  PressConditionButton(condition_);
}

void Fanuc_Dlg::SelectCondition() {
  EnableOk(false);
  GotoDlgCtrl(ids::kCancel);
  punchOrDieIndex_ = -1;
  DoDataExchange(false);
  ClearRadioGroups();
  ClearTechnologyDisplay();
  const std::vector<std::string> found = database_.QueryPunchOrDie(CurrentValues());
  const auto occurs = [&](const char* value) { return std::find(found.begin(), found.end(), value) != found.end(); };
  const bool punch = occurs("Punch");
  const bool die = occurs("Die");
  if (punch) ButtonAt(ids::kPunch).EnableWindow(true);
  if (die) ButtonAt(ids::kDie).EnableWindow(true);
  if (occurs("x")) SelectPunchOrDie("x");
  if (punch || die) {
    // Die wins where both exist.
    punchOrDieIndex_ = die ? 1 : 0;
    EnableOk(false);
    DoDataExchange(false);
    SelectPunchOrDie(die ? "Die" : "Punch");
  }
}

void Fanuc_Dlg::OnPunchOrDie(int index, const char* value) {
  punchOrDieIndex_ = index;
  SelectPunchOrDie(value);
}

void Fanuc_Dlg::SelectPunchOrDie(const std::string& value) {
  EnableOk(false);
  speeds_.clear();
  punchOrDie_ = value;
  for (int id = ids::kSure2; id <= ids::kHighSpeed; ++id) {
    ButtonAt(id).EnableWindow(false);
    ButtonAt(id).SetCheck(ui::kUnchecked);
  }
  ClearTechnologyDisplay();
  speeds_ = database_.QueryAverageSpeeds(CurrentValues());
  const std::size_t n = speeds_.size();
  // The fastest speed first, so that the list runs from High Speed down to Sure 2.
  if (n >= 2) std::reverse(speeds_.begin(), speeds_.end());
  if (n >= 1 && n <= 4) ButtonAt(ids::kStandard).EnableWindow(true);
  if (n >= 2 && n <= 4) ButtonAt(ids::kHighSpeed).EnableWindow(true);
  if (n >= 3 && n <= 4) ButtonAt(ids::kSure1).EnableWindow(true);
  if (n == 4) ButtonAt(ids::kSure2).EnableWindow(true);
  qualityIndex_ = ids::kQualityStandard;
  DoDataExchange(false);
  if (n == 0) {
    // No speed to take: nothing can match.
    speed_.clear();
    countText_.clear();
    SetDlgItemText(ids::kCount, countText_);
    return;
  }
  speed_ = n == 1 ? speeds_[0] : speeds_[1];
  CountTechnologyRows();
}

// High Speed takes the fastest speed, Sure 2 the fourth.
std::size_t Fanuc_Dlg::SpeedEntryFor(int id) const {
  if (id == ids::kStandard && speeds_.size() == 1) return 0;
  return static_cast<std::size_t>(ids::kHighSpeed - id);
}

bool Fanuc_Dlg::HasSpeedFor(int id) const {
  return id >= ids::kSure2 && id <= ids::kHighSpeed && SpeedEntryFor(id) < speeds_.size();
}

bool Fanuc_Dlg::OnQualityChosen(int id) {
  if (!HasSpeedFor(id)) return false;  // this level has no speed; the display stays
  speed_ = speeds_[SpeedEntryFor(id)];
  qualityIndex_ = id - ids::kSure2;
  CountTechnologyRows();
  return true;
}

void Fanuc_Dlg::CountTechnologyRows() {
  countText_.clear();
  SetDlgItemText(ids::kCount, countText_);
  const int count = database_.CountTechnology(CurrentValues());
  countText_ = platform::Format("%d", count);
  if (count == 1) return ShowTechnology();
  // No single row for this speed: nothing of an earlier technology stays to be handed over.
  EnableOk(false);
  ClearTechnologyDisplay();
  SetDlgItemText(ids::kCount, countText_);
}

void Fanuc_Dlg::ShowTechnology() {
  ClearTechnologyDisplay();
  SetDlgItemText(ids::kCount, countText_);
  const QueryValues values = CurrentValues();
  const TechnologyRow row = database_.ReadTechnology(values);
  SetDlgItemText(ids::kRa, row.ra);
  SetDlgItemText(ids::kCuts, row.numberOfCuts);
  SetDlgItemText(ids::kPrecision, row.precision);
  SetDlgItemText(ids::kSpeed, row.averageSpeed);
  SetDlgItemText(ids::kVersion, row.version);
  ui::ListView& cuts = List(ids::kCutList);
  for (int i = 1; i <= row.cuts; ++i) {
    const auto slot = static_cast<std::size_t>(i - 1);
    cuts.SetItemText(0, i, row.registrations[slot]);
    cuts.SetItemText(1, i, row.offsets[slot]);
    cuts.SetItemText(2, i, row.feedRates[slot]);
  }
  // A row without cuts has nothing to hand over, nor one of more cuts than the hand-over holds.
  if (row.cuts > 0 && row.cuts == platform::LeadingInt(row.numberOfCuts)) {
    shown_ = HandOverOf(values, row);
    EnableOk(true);
    GotoDlgCtrl(ids::kOk);
  }
}

// Every value of the hand-over from the row and the values it was found with, the indexes
// those of the series, punch/die value and quality level the row was found with.
HandOverValues Fanuc_Dlg::HandOverOf(const QueryValues& values, const TechnologyRow& row) const {
  HandOverValues v;
  v.height = values.height;
  v.wire = values.wire;
  v.precision = row.precision;
  v.speed = row.averageSpeed;
  v.ra = row.ra;
  v.materialNumber = materials_.MaterialNumberOf(values.material);
  v.nozzle = values.nozzle;
  v.seriesIndex = values.series == "1iD" ? 1 : 0;
  v.punchOrDieIndex = values.punchOrDie == "Punch" ? 0 : values.punchOrDie == "Die" ? 1 : -1;
  v.qualityIndex = qualityIndex_;
  v.condition = values.condition;
  v.range = values.range;
  v.cuts = row.cuts;
  v.registrations = row.registrations;
  v.offsets = row.offsets;
  v.feedRates = row.feedRates;
  return v;
}

}  // namespace robotech
