// Fanuc_Dlg: the start from the host's arguments and the hand-over on OK and Cancel.
#include <algorithm>

#include "conditions.h"
#include "fanuc_dlg.h"
#include "fanuc_dlg_ids.h"
#include "hand_over.h"
#include "hostapi/calls.h"
#include "hostapi/service_types.h"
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

void Fanuc_Dlg::StartFromArguments() {
  const int mode = host::LoadInt(0);
  blockId_ = host::LoadInt(kDataBlockIdKind);
  suffix_ = host::LoadString();
  materials_.LoadMaterialList(postDataFolder_, suffix_);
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
      platform::ShowMessageBox(host::Message(5167, "*We found no matching Technology!"),
                               host::Message(5168, "*Error"));
      return;
    }
    FillMaterialList();
    const auto& materials = Combo(ids::kMaterialList);
    if (!SelectAndRun(ids::kMaterialList, materials.FindStringExact(-1, materials_.DisplayMaterialName(material)),
                      &Fanuc_Dlg::OnMaterialChanged))
      return;
    int wireEntry = -1;
    for (const std::string& text : WireTextsToTry(wire))
      if (wireEntry < 0) wireEntry = Combo(ids::kWireList).FindStringExact(-1, text);
    if (!SelectAndRun(ids::kWireList, wireEntry, &Fanuc_Dlg::OnWireDiameterChanged)) return;
    SelectAndRun(ids::kHeightList, Combo(ids::kHeightList).FindString(-1, v.height), &Fanuc_Dlg::OnHeightChanged);
  } catch (const platform::db::DbException&) {
    // A start value the database cannot answer leaves the dialog for the user to fill.
  } catch (const QueryValueError&) {
  }
}

void Fanuc_Dlg::RestoreSelection() {
  const RestoreValues r = TakeRestoreArguments();
  if (r.height.empty() || r.wire.empty() || r.nozzle.empty() || r.condition.empty() || r.range.empty() ||
      DatabaseMaterialName(r.material).empty())
    return;
  // Each value that matches nothing ends the restore there; the user goes on by hand.
  if (r.seriesIndex != 0 && r.seriesIndex != 1) return;
  Guarded([&] {
    seriesIndex_ = r.seriesIndex;
    series_ = r.seriesIndex == 0 ? "0iD" : "1iD";
    DoDataExchange(false);
    FillMaterialList();
    const auto find = [this](int id, const std::string& text) { return Combo(id).FindStringExact(-1, text); };
    if (!SelectAndRun(ids::kMaterialList, find(ids::kMaterialList, materials_.DisplayMaterialName(r.material)),
                      &Fanuc_Dlg::OnMaterialChanged) ||
        !SelectAndRun(ids::kWireList, find(ids::kWireList, r.wire), &Fanuc_Dlg::OnWireDiameterChanged) ||
        !SelectAndRun(ids::kHeightList, Combo(ids::kHeightList).FindString(-1, r.height), &Fanuc_Dlg::OnHeightChanged) ||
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
    if (r.quality < 0 || r.quality > 3 || !OnQualityChosen(ids::kSure2 + r.quality)) return;
    qualityIndex_ = r.quality;
    DoDataExchange(false);
  })();
}

void Fanuc_Dlg::OnOK() {
  DoDataExchange(true);
  if (Combo(ids::kHeightList).GetCurSel() >= 0) WriteTechnology();
  // The host reads the data block, not the dialog's result.
  EndDialog(platform::ui::kIdCancel);
}

void Fanuc_Dlg::WriteTechnology() {
  HandOverValues v;
  v.height = ListText(ids::kHeightList);
  v.wire = ListText(ids::kWireList);
  v.precision = GetDlgItemText(ids::kPrecision);
  v.speed = GetDlgItemText(ids::kSpeed);
  v.ra = GetDlgItemText(ids::kRa);
  v.materialNumber = materials_.MaterialNumberOf(materials_.DatabaseNameOf(ListText(ids::kMaterialList)));
  v.nozzle = ListText(ids::kNozzleList);
  v.seriesIndex = seriesIndex_;
  v.punchOrDieIndex = punchOrDieIndex_;
  v.qualityIndex = qualityIndex_;
  v.condition = condition_;
  v.range = ListText(ids::kRangeList);
  // The cut list has eight cut columns; a row claiming more hands over those eight.
  v.cuts = std::clamp(platform::LeadingInt(GetDlgItemText(ids::kCuts)), 0, kCutColumns);
  const platform::ui::ListView& cuts = List(ids::kCutList);
  for (int i = 1; i <= kCutColumns; ++i) {
    const auto slot = static_cast<std::size_t>(i - 1);
    v.registrations[slot] = cuts.GetItemText(0, i);
    v.offsets[slot] = cuts.GetItemText(1, i);
    v.feedRates[slot] = cuts.GetItemText(2, i);
  }
  const HandOverLines lines = FormatHandOver(v);
  host::VdmAddInt(blockId_, 1, 1);
  host::VdmAddInt(blockId_, 2, v.cuts);
  host::VdmAddText(blockId_, 3, lines.technology);
  host::VdmAddText(blockId_, 4, lines.offsets);
  host::VdmAddText(blockId_, 5, lines.registrations);
  host::VdmAddText(blockId_, 6, lines.feedRates);
}

void Fanuc_Dlg::OnCancel() {
  host::VdmAddInt(blockId_, 1, 0);
  EndDialog(platform::ui::kIdCancel);
}

}  // namespace robotech
