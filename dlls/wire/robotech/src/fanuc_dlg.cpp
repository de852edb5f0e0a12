// Fanuc_Dlg: construction, start, and the clearing steps the handlers share.
#include "fanuc_dlg.h"

#include "conditions.h"
#include "fanuc_dlg_ids.h"
#include "fanuc_dlg_template.h"
#include "hostapi/calls.h"
#include "hostapi/message_text.h"
#include "platform/message_box.h"
#include "platform/strings.h"

namespace robotech {

namespace ui = platform::ui;

namespace {

constexpr host::MessageText kTitle{5157, "*Select a Fanuc Technology"};
constexpr host::MessageText kErrorCaption{5168, "*Error"};

// One label or button of the template and the message it shows; OnInitDialog walks the array and
// sets the text of each item.
struct ItemText {
  int id;
  host::MessageText text;
};

// "*Puch/Die" and "*Hight Speed" are the required default texts, misspelt as such: keep them.
constexpr ItemText kItemTexts[] = {
    {ids::kLabelMaterial, {5159, "*Material"}},
    {ids::kLabelWire, {5160, "*Wire diameter"}},
    {ids::kLabelHeight, {1661, "*Thickness "}},
    {ids::kLabelRange, {5152, "*Height Range"}},
    {ids::kLabelNozzle, {5153, "*Nozzle Distance"}},
    {ids::kLabelCuts, {5158, "*No. Of Cuts"}},
    {ids::kLabelVersion, {5141, "*Version"}},
    {ids::kLabelPrecision, {5161, "*Precision"}},
    {ids::kLabelSpeed, {5154, "*Average Feedrate"}},
    {ids::kLabelRa, {3903, "*Ra"}},
    {ids::kGroupPunchOrDie, {5155, "*Puch/Die"}},
    {ids::kGroupQuality, {5156, "*Justage"}},
    {ids::kPunch, {1311, "*Punch"}},
    {ids::kDie, {1312, "*Die"}},
    {ids::kSure2, {5162, "*Sure 2"}},
    {ids::kSure1, {5163, "*Sure 1"}},
    {ids::kStandard, {5166, "*Standard"}},
    {ids::kHighSpeed, {5164, "*Hight Speed"}},
    {ids::kOk, {777, "*OK"}},
    {ids::kCancel, {4500, "*Cancel"}},
};

// The rows of the cuts list as the dialog's start labels them.
constexpr host::MessageText kRowLabels[] = {{5165, "*Registration"}, {1957, "*Offset"}, {4399, "*Feedrate"}};

}  // namespace

// All three helpers end in the same modal box under the translated error caption.
void ShowDatabaseMessage(const std::string& text) { platform::ShowMessageBox(text, kErrorCaption.Translated()); }

void ShowDatabaseFailure(const platform::db::DbException& failure) { ShowDatabaseMessage(failure.what()); }

void ShowNoMatchingTechnology() { ShowDatabaseMessage(host::kNoMatchingTechnology.Translated()); }

// Handlers are bound by control id, and the lambdas capture this, so they must not outlive the
// dialog.
Fanuc_Dlg::Fanuc_Dlg(const void* parentWindow) : Dialog(FanucDialogTemplate(), parentWindow) {
  MapSelChange(ids::kMaterialList, [this] { OnMaterialChanged(); });
  MapSelChange(ids::kWireList, [this] { OnWireDiameterChanged(); });
  MapSelChange(ids::kHeightList, [this] { OnHeightChanged(); });
  MapSelChange(ids::kRangeList, [this] { OnHeightRangeChanged(); });
  MapSelChange(ids::kNozzleList, [this] { OnNozzleChanged(); });
  // Typing into an editable list empties the lists after it in the chain; the nozzle list comes
  // last, so it empties nothing but still clears the radios, display and condition buttons.
  MapEditChange(ids::kWireList, [this] { OnListTyped({ids::kHeightList, ids::kNozzleList, ids::kRangeList}); });
  MapEditChange(ids::kRangeList, [this] { OnListTyped({ids::kNozzleList}); });
  MapEditChange(ids::kNozzleList, [this] { OnListTyped({}); });
  // Reset restarts in exactly the same way as choosing series 0.
  MapClicked(ids::kSeries0, [this] { ResetSelection("0iD", 0); });
  MapClicked(ids::kReset, [this] { ResetSelection("0iD", 0); });
  MapClicked(ids::kSeries1, [this] { ResetSelection("1iD", 1); });
  for (const ConditionButton& button : ConditionButtons()) {
    const int id = button.id;
    // The id is captured by value because the loop variable does not outlive the loop.
    MapClicked(id, [this, id] { OnConditionButton(id); });
  }
  MapClicked(ids::kPunch, [this] { OnPunchOrDie(0, "Punch"); });
  MapClicked(ids::kDie, [this] { OnPunchOrDie(1, "Die"); });
  MapClicked(ids::kEither, [this] { SelectPunchOrDie("x"); });
  // The loop relies on the four quality radios having consecutive ids, 4013 to 4016.
  for (int id = ids::kSure2; id <= ids::kHighSpeed; ++id) MapClicked(id, [this, id] { OnQualityChosen(id); });
  MapClicked(ids::kOk, [this] { OnOK(); });
}

// Closing the dialog object closes its connection.
Fanuc_Dlg::~Fanuc_Dlg() { database_.Close(); }

// The radio groups are exchanged with the dialog as indexes.
void Fanuc_Dlg::DoDataExchange(bool saveAndValidate) {
  // Each group is named by its first radio, and its index counts from that radio.
  ExchangeRadio(saveAndValidate, ids::kSeries0, seriesIndex_);
  ExchangeRadio(saveAndValidate, ids::kPunch, punchOrDieIndex_);
  ExchangeRadio(saveAndValidate, ids::kSure2, qualityIndex_);
}

bool Fanuc_Dlg::OnInitDialog() {
  // With false, the member indexes are copied into the radios, so series index 0 checks series 0.
  DoDataExchange(false);
  SetWindowText(kTitle.Translated());
  for (const ItemText& item : kItemTexts) SetDlgItemText(item.id, item.text.Translated());

  // The cuts list gets one label column 100 wide, then kCutColumns columns "Cut 1", "Cut 2" and so
  // on, each 50 wide, and three rows.
  ui::ListView& cuts = List(ids::kCutList);
  cuts.SetExtendedStyle(ui::kGridLines | ui::kFullRowSelect | ui::kRegional);
  cuts.InsertColumn(0, "", ui::ColumnFormat::Left, 100);
  for (int column = 1; column <= kCutColumns; ++column)
    cuts.InsertColumn(column, platform::Format("Cut %d", column), ui::ColumnFormat::Left, 50);
  for (int row = 0; row < 3; ++row) cuts.InsertItem(row, kRowLabels[row].Translated());
  series_ = "0iD";

  // Asking the host to set "$_return" makes sure its root folder is known; neither value is
  // needed here. An undefined global reads as empty.
  const char* rootDir = ReadHostGlobal("$_root_dir");
  // The host is asked only when the root folder is empty; the command is first copied into a
  // writable buffer, bounded by its size.
  if (!rootDir || !*rootDir) {
    char command[256];
    platform::BoundedCopy(command, sizeof command, "env '-d' $_return");
    host::Command(command);
    ReadHostGlobal("$_return");
  }
  // A missing global gives an empty folder, which leads to the no-database branch below.
  const char* postData = ReadHostGlobal("$_USER_DATA_POST_DATA");
  postDataFolder_ = postData ? postData : "";
  if (!postDataFolder_.empty()) {
    try {
      // The folder is joined as it stands, so it has to end in a backslash: "P\" gives
      // "P\Database\fanuc.mdb".
      database_.Open(postDataFolder_ + "Database\\fanuc.mdb");
      database_.CheckUsable();
      // This is set only once both opening and the check have passed; FillMaterialList reads it so
      // that the same failure is not shown twice.
      databaseUsable_ = true;
    } catch (const platform::db::DbException& failure) {
      // Said once here; every query then fails on its own, and the dialog's end reports 0.
      ShowDatabaseFailure(failure);
    }
  } else {
    // Without a folder the database stays closed, and the user is told that no technology is
    // available.
    ShowNoMatchingTechnology();
  }
  // This runs whether or not the database opened, so the dialog still takes up the host's
  // arguments.
  StartFromArguments();
  return true;
}

void Fanuc_Dlg::EnableOk(bool enable) { GetDlgItem(ids::kOk)->EnableWindow(enable); }

// This is the text of the selected entry; text typed into the edit part is not read.
std::string Fanuc_Dlg::ChosenText(int id) const { return Combo(id).GetLBText(Combo(id).GetCurSel()); }

QueryValues Fanuc_Dlg::CurrentValues() const {
  QueryValues v;
  v.series = series_;
  // The list shows display names, but the query needs the stored name, so materials_ maps it back.
  v.material = materials_.DatabaseNameOf(ChosenText(ids::kMaterialList));
  v.wire = ChosenText(ids::kWireList);
  v.height = ChosenText(ids::kHeightList);
  v.range = ChosenText(ids::kRangeList);
  v.nozzle = ChosenText(ids::kNozzleList);
  v.condition = condition_;
  v.cuts = cuts_;
  v.punchOrDie = punchOrDie_;
  v.speed = speed_;
  return v;
}

void Fanuc_Dlg::ClearTechnologyDisplay() {
  ui::ListView& cuts = List(ids::kCutList);
  cuts.DeleteAllItems();
  // Untranslated on purpose: a cleared display puts back the English row labels, as required.
  cuts.InsertItem(0, "Registration");
  cuts.InsertItem(1, "Offset");
  cuts.InsertItem(2, "Feedrate");
  for (int id : {ids::kCuts, ids::kRa, ids::kPrecision, ids::kSpeed}) SetDlgItemText(id, "");
  // shown_ is emptied together with the display, so the two stay in step.
  shown_.reset();
}

void Fanuc_Dlg::ClearRadioGroups() {
  // kPunch to kEither (4010 to 4012) and kSure2 to kHighSpeed (4013 to 4016) are consecutive ids,
  // each looped over as a range.
  for (int id = ids::kPunch; id <= ids::kEither; ++id) {
    ButtonAt(id).EnableWindow(false);
    ButtonAt(id).SetCheck(ui::kUnchecked);
  }
  for (int id = ids::kSure2; id <= ids::kHighSpeed; ++id) {
    ButtonAt(id).EnableWindow(false);
    ButtonAt(id).SetCheck(ui::kUnchecked);
  }
}

void Fanuc_Dlg::DisableConditionButtons() {
  for (const ConditionButton& button : ConditionButtons()) ButtonAt(button.id).EnableWindow(false);
  // Disabling also releases every button, so that no condition still looks pressed.
  ReleaseConditionButtons();
}

void Fanuc_Dlg::ReleaseConditionButtons() {
  for (const ConditionButton& button : ConditionButtons()) {
    // A pressed look is made of the state and the push-like style, so both are reset on every
    // button.
    ButtonAt(button.id).SetState(false);
    ButtonAt(button.id).SetButtonStyle(0);
  }
}

void Fanuc_Dlg::PressConditionButton(const std::string& condition) {
  // A name without a button presses nothing.
  if (const ConditionButton* button = ConditionByName(condition)) {
    ButtonAt(button->id).SetState(true);
    ButtonAt(button->id).SetButtonStyle(ui::kPushLikeStyle);
  }
}

void Fanuc_Dlg::EmptyList(int id) {
  Combo(id).ResetContent();
  Combo(id).EnableWindow(false);
}

// OK is switched off first, then the radios and display are cleared, then the dependent lists are
// emptied, and last the condition buttons are disabled.
void Fanuc_Dlg::OnListTyped(const std::vector<int>& emptied) {
  EnableOk(false);
  ClearRadioGroups();
  ClearTechnologyDisplay();
  for (int id : emptied) EmptyList(id);
  DisableConditionButtons();
}

}  // namespace robotech
