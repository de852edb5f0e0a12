// Fanuc_Dlg: the start from the host's arguments and the hand-over on OK and Cancel.
#include <cmath>
#include <cstdlib>

#include "conditions.h"
#include "fanuc_dlg.h"
#include "fanuc_dlg_ids.h"
#include "hand_over.h"
#include "hostapi/calls.h"
#include "hostapi/hand_over.h"
#include "hostapi/message_text.h"
#include "hostapi/service_types.h"
#include "platform/db/sql_text.h"
#include "platform/message_box.h"
#include "platform/strings.h"
#include "start_values.h"

namespace robotech {

namespace {

constexpr int kModeFresh = -1;
constexpr int kModePreselect = 0;

// The values a restore starts from (the host's arguments 4 to 16).
struct RestoreValues {
  int material = 0;
  std::string height, wire, nozzle;
  int seriesIndex = 0, punchOrDie = -1, quality = -1;
  std::string condition;
  int cuts = 0;
  std::string range;
};

RestoreValues TakeRestoreArguments() {
  RestoreValues r;
  host::LoadDouble();  // thickness, kept by the host for its own use
  r.material = host::LoadInt(0);
  host::LoadDouble();  // wire diameter as a number
  r.height = host::LoadString();
  host::LoadString();
  r.wire = host::LoadString();
  r.nozzle = host::LoadString();
  r.seriesIndex = host::LoadInt(0);
  r.punchOrDie = host::LoadInt(0);
  r.quality = host::LoadInt(0);
  r.condition = host::LoadString();
  r.cuts = host::LoadInt(0);
  r.range = host::LoadString();
  return r;
}

}  // namespace

bool Fanuc_Dlg::SelectAndRun(int listId, int index, void (Fanuc_Dlg::*handler)()) {
  if (index < 0) return false;
  Combo(listId).SetCurSel(index);
  (this->*handler)();
  return true;
}

bool Fanuc_Dlg::SelectNumberAndRun(int listId, double value, void (Fanuc_Dlg::*handler)()) {
  const auto& list = Combo(listId);
  for (int entry = 0; entry < list.GetCount(); ++entry)
    if (SameNumber(list.GetLBText(entry), value)) return SelectAndRun(listId, entry, handler);
  return false;
}

void Fanuc_Dlg::StartFromArguments() {
  const int mode = host::LoadInt(0);
  blockId_ = host::LoadInt(kDataBlockIdKind);
  suffix_ = host::LoadString();
  materials_.LoadMaterialList(postDataFolder_, suffix_);
  if (!databaseUsable_) {
    // The reason was said when the database was opened; the arguments are taken all the same.
    if (mode == kModePreselect) {
      host::LoadDouble();
      host::LoadInt(0);
      host::LoadDouble();
    } else if (mode > kModePreselect) {
      TakeRestoreArguments();
    }
    return;
  }
  if (mode == kModeFresh) {
    FillMaterialList();
  } else if (mode == kModePreselect) {
    PreselectFromHost();
  } else if (mode > kModePreselect) {
    RestoreSelection();
  }
}

void Fanuc_Dlg::PreselectFromHost() {
  const double thickness = host::LoadDouble();
  const int material = host::LoadInt(0);
  const double wire = host::LoadDouble();
  const int height = RoundedHeight(thickness);
  QueryValues v;
  v.material = DatabaseMaterialName(material);
  v.wire = platform::Format("%f", wire);
  v.height = platform::Format("%d", height);
  try {
    if (database_.QueryPreselection(v).empty()) {
      FillMaterialList();
      ShowNoMatchingTechnology();
      return;
    }
    FillMaterialList();
    const auto& materials = Combo(ids::kMaterialList);
    if (!SelectAndRun(ids::kMaterialList, materials.FindStringExact(-1, materials_.DisplayMaterialName(material)),
                      &Fanuc_Dlg::OnMaterialChanged))
      return;
    if (!SelectNumberAndRun(ids::kWireList, wire, &Fanuc_Dlg::OnWireDiameterChanged)) return;
    SelectNumberAndRun(ids::kHeightList, height, &Fanuc_Dlg::OnHeightChanged);
  } catch (const platform::db::DbException&) {
    // Silent on purpose: the start values are a convenience, and the database was usable a
    // moment ago at the start. What could not be preselected is left for the user to fill; the
    // user's first choice meets any lasting failure again and has it shown.
  } catch (const QueryValueError&) {
    // Likewise: a start value the queries cannot take only leaves the dialog to the user.
  }
}

void Fanuc_Dlg::RestoreSelection() {
  const RestoreValues r = TakeRestoreArguments();
  if (r.height.empty() || r.wire.empty() || r.nozzle.empty() || r.condition.empty() || r.range.empty() ||
      DatabaseMaterialName(r.material).empty())
    return;
  // Each value that matches nothing ends the restore there; the user goes on by hand. A database
  // failure ends it too, shown once by the dialog's guard around the start.
  [&] {
    if (r.seriesIndex != 0 && r.seriesIndex != 1) {
      // An index the series buttons do not have: the first series, its materials, no more.
      ResetSelection("0iD", 0);
      DoDataExchange(false);
      return;
    }
    seriesIndex_ = r.seriesIndex;
    series_ = r.seriesIndex == 0 ? "0iD" : "1iD";
    DoDataExchange(false);
    FillMaterialList();
    const auto find = [this](int id, const std::string& text) { return Combo(id).FindStringExact(-1, text); };
    const auto number = [](const std::string& text) {
      return platform::db::IsSqlNumber(text) ? std::strtod(text.c_str(), nullptr) : std::nan("");
    };
    if (!SelectAndRun(ids::kMaterialList, find(ids::kMaterialList, materials_.DisplayMaterialName(r.material)),
                      &Fanuc_Dlg::OnMaterialChanged) ||
        !SelectNumberAndRun(ids::kWireList, number(r.wire), &Fanuc_Dlg::OnWireDiameterChanged) ||
        !SelectNumberAndRun(ids::kHeightList, number(r.height), &Fanuc_Dlg::OnHeightChanged) ||
        !SelectAndRun(ids::kRangeList, find(ids::kRangeList, r.range), &Fanuc_Dlg::OnHeightRangeChanged) ||
        !SelectAndRun(ids::kNozzleList, find(ids::kNozzleList, r.nozzle), &Fanuc_Dlg::OnNozzleChanged))
      return;
    condition_ = r.condition;
    cuts_ = platform::Format("%d", r.cuts);
    ReleaseConditionButtons();
    PressConditionButton(condition_);
    SelectCondition();
    GotoDlgCtrl(ids::kOk);
    if (r.punchOrDie == 0) OnPunchOrDie(0, "Punch");
    else if (r.punchOrDie == 1) OnPunchOrDie(1, "Die");
    else if (r.punchOrDie == -1) SelectPunchOrDie("x");
    else return;
    if (r.quality < 0 || r.quality > 3 || !HasSpeedFor(ids::kSure2 + r.quality)) return;
    qualityIndex_ = r.quality;
    DoDataExchange(false);
    OnQualityChosen(ids::kSure2 + r.quality);
  }();
}

void Fanuc_Dlg::OnOK() {
  DoDataExchange(true);
  // OK is enabled only while a technology is shown; should it come all the same, the host
  // still learns that nothing was chosen.
  if (shown_ && blockId_) WriteHandOver(*blockId_, *shown_);
  else WriteNothingChosen();
  // The host reads the data block, not the dialog's result.
  EndDialog(platform::ui::kIdCancel);
}

void Fanuc_Dlg::OnCancel() {
  WriteNothingChosen();
  EndDialog(platform::ui::kIdCancel);
}

void Fanuc_Dlg::WriteNothingChosen() {
  if (blockId_) host::WriteNothingChosen(*blockId_);
}

}  // namespace robotech
