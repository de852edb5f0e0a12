/*
 * Checks the headless dialog layer. A DialogTemplate lists controls by id; a Dialog subclass maps
 * handlers to ids and fills its controls in OnInitDialog. User events queued on the desktop drive
 * DoModal, or HandleEvent called directly, and each ignored event is recorded in the snapshot JSON
 * with a reason. A JSON snapshot goes to the desktop when the modal loop ends and on each Snapshot
 * event. The tests cover combo boxes, list views, radio groups, data exchange, placement, failing
 * handlers and the JSON.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/ui/dialog.h"
#include "testsupport/desktop_scope.h"

namespace {
using namespace platform::ui;
using Texts = std::vector<std::string>;
using platform::UserEvent;

using platform::EventKind;

// Fills only the fields a kind uses. Index and column give the row and column of a cell click, and
// index the entry of an index selection.
UserEvent Event(EventKind kind, int control = 0, const std::string& text = "", int index = -1,
                int column = 0) {
  UserEvent event;
  event.kind = kind;
  event.control = control;
  event.text = text;
  event.index = index;
  event.column = column;
  return event;
}
UserEvent Key(EventKind kind) { return Event(kind); }
UserEvent Click(int id) { return Event(EventKind::Click, id); }
UserEvent Select(int id, const std::string& text) { return Event(EventKind::Select, id, text); }
UserEvent SelectIndex(int id, int index) { return Event(EventKind::SelectIndex, id, "", index); }
UserEvent ClickCell(int id, int row, int column) { return Event(EventKind::ClickCell, id, "", row, column); }
UserEvent Type(int id, const std::string& text) { return Event(EventKind::Type, id, text); }

// Controls 30 and 40 both start a group, so the radio group is 30 to 32 and the check box stands
// alone. 32 is hidden and disabled, 11 is disabled, 12 is read-only, and 1 is the default button.
DialogTemplate TestTemplate() {
  return {100, "*Test dialog", 10, 20, 200, 120, "MS Shell Dlg", 8,
          {
              {1, ControlKind::PushButton, "OK", 10, 100, 50, 14, kDefaultButton},
              {2, ControlKind::PushButton, "Cancel", 70, 100, 50, 14},
              {-1, ControlKind::Static, "*Machine", 5, 5, 40, 8},
              {10, ControlKind::ComboBox, "", 50, 5, 60, 60, kSorted | kDropDownList | kVerticalScroll},
              {11, ControlKind::ComboBox, "", 50, 20, 60, 60, kSorted | kDropDownList | kDisabled},
              {12, ControlKind::Edit, "", 120, 5, 60, 12, kReadOnly | kBorder},
              {20, ControlKind::ListView, "", 5, 40, 190, 50, kReportView | kBorder},
              {30, ControlKind::RadioButton, "A", 5, 92, 20, 8, kGroupStart},
              {31, ControlKind::RadioButton, "B", 30, 92, 20, 8},
              {32, ControlKind::RadioButton, "C", 55, 92, 20, 8, kHidden | kDisabled},
              {40, ControlKind::CheckBox, "Check", 80, 92, 40, 8, kGroupStart},
              {50, ControlKind::PushButton, "Reset", 130, 100, 50, 14},
          }};
}

// Records what its handlers saw.
class TestDialog : public Dialog {
 public:
  // Each handler logs what it sees when called, so the selection handler records the combo text
  // after the change.
  explicit TestDialog(const void* parent = nullptr) : Dialog(TestTemplate(), parent) {
    MapSelChange(10, [this] { log.push_back("selected " + Combo(10).GetWindowText()); });
    MapClicked(50, [this] { log.push_back("reset"); });
    MapClicked(31, [this] { log.push_back("radio B"); });
    MapListClick(20, [this](const ListClick& click) {
      log.push_back("list " + std::to_string(click.row) + " " + std::to_string(click.column));
    });
  }
  Texts log;

 protected:
  bool OnInitDialog() override {
    // The combo is sorted, so the stored order differs from this order; the snapshot test shows it
    // as the empty entry, AX5, then the two others.
    for (const char* machine : {"ONA AX4", "", "ona ax3", "AX5"}) Combo(10).AddString(machine);
    List(20).InsertColumn(0, "Tech File", ColumnFormat::Left, 150);
    List(20).InsertColumn(1, "Criterion", ColumnFormat::Left, 90);
    for (int row = 0; row < 3; ++row) {
      // Rows are inserted with empty text and then filled cell by cell, giving T0 to T2 and ROUGH
      // +0F to ROUGH +2F.
      List(20).InsertItem(row, "");
      List(20).SetItemText(row, 0, "T" + std::to_string(row));
      List(20).SetItemText(row, 1, "ROUGH +" + std::to_string(row) + "F");
    }
    log.push_back("init");
    return true;
  }
  void OnOK() override {
    log.push_back("ok");
    // The base call ends the dialog with its result; the log entry comes first so it is recorded
    // even then.
    Dialog::OnOK();
  }
  void OnCancel() override {
    log.push_back("cancel");
    Dialog::OnCancel();
  }
};

class Ui : public ::testing::Test {
 protected:
  testsupport::DesktopScope desktop_;
  // Appends to the desktop queue in the given order, which is the order the dialog sees the
  // events.
  static void Queue(std::vector<UserEvent> events) {
    for (auto& event : events) platform::TheDesktop().events.push_back(event);
  }
  static Texts Entries(const ComboBox& combo) {
    Texts entries;
    for (int i = 0; i < combo.GetCount(); ++i) entries.push_back(combo.GetLBText(i));
    return entries;
  }
};

// A zero size is enough here, as these tests check no placement.
ComboBox SortedCombo() { return ComboBox({10, ControlKind::ComboBox, "", 0, 0, 0, 0, kSorted | kDropDownList}); }

// Comparison ignores ASCII case and keeps equal texts in the order added. Numbers compare
// character by character, so 10.0 comes before 5.0. A code-page é sorts between e and eb, and a
// UTF-8 Ä sorts among the A entries.
TEST_F(Ui, SortedComboBoxInsertsInCaseInsensitiveTextOrder) {
  struct Case {
    Texts added;
    Texts expected;
  };
  const std::vector<Case> cases = {
      {{"b", "A", "c", ""}, {"", "A", "b", "c"}},
      {{"abc", "ABC", "Abc"}, {"abc", "ABC", "Abc"}},                          // equal texts keep their order
      {{"10.0", "5.0", "50.0", "0.25"}, {"0.25", "10.0", "5.0", "50.0"}},       // numbers sort as texts
      {{"f", "eb", "\xE9" "a", "e"}, {"e", "\xE9" "a", "eb", "f"}},           // code-page é: accent weighs less than letters
      {{"Zinc", "\xC3\x84tzdraht", "Brass", "Apfel"}, {"Apfel", "\xC3\x84tzdraht", "Brass", "Zinc"}},  // UTF-8 Ä
  };
  for (const Case& c : cases) {
    ComboBox combo = SortedCombo();
    for (const auto& text : c.added) combo.AddString(text);
    EXPECT_EQ(Entries(combo), c.expected);
  }
}

TEST_F(Ui, ComboBoxKeepsItsSelectionOnTheSameEntryAndKnowsItemData) {
  ComboBox combo = SortedCombo();
  combo.AddString("m");
  ASSERT_EQ(combo.SetCurSel(0), 0);
  // Adding a lower text to a sorted combo puts it at 0 and moves m to 1, and the selection follows
  // the entry rather than the index.
  EXPECT_EQ(combo.AddString("a"), 0);
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(combo.GetWindowText(), "m");
  EXPECT_TRUE(combo.SetItemData(1, 42));
  EXPECT_EQ(combo.GetItemData(1), 42);
  // DeleteString returns the remaining count, 1. The selection and the item data both move back
  // with m to index 0.
  EXPECT_EQ(combo.DeleteString(0), 1);
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(combo.GetItemData(0), 42);
  // An index past the end returns -1 and clears both the selection and the text.
  EXPECT_EQ(combo.SetCurSel(5), -1);
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(combo.GetWindowText(), "");
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  // Reading a missing index gives an empty string.
  EXPECT_EQ(combo.GetLBText(0), "");

  ComboBox unsorted({11, ControlKind::ComboBox, "", 0, 0, 0, 0, kDropDownList});
  for (const char* text : {"b", "a"}) unsorted.AddString(text);
  // An unsorted combo inserts at the given index, and an index past the count fails with -1 and
  // adds nothing.
  EXPECT_EQ(unsorted.InsertString(1, "c"), 1);
  EXPECT_EQ(unsorted.InsertString(9, "x"), -1);
  EXPECT_EQ(Entries(unsorted), (Texts{"b", "c", "a"}));
}

TEST_F(Ui, PrefixSearchStartsAfterTheIndexAndWraps) {
  ComboBox combo = SortedCombo();
  // Sorted, the entries are the empty text at 0, then 1 and 2 with the short texts, 3 with the
  // longer lower-case text, and 4 Zinc.
  for (const char* text : {"", "ONA AX3", "ONA AX4", "ona ax4 fast", "Zinc"}) combo.AddString(text);
  struct Case {
    int startAfter;
    std::string text;
    int found;
  };
  // The search begins after startAfter and wraps, and -1 or an index past the end starts at the
  // top. Matching ignores case. The empty search text finds nothing, even though an empty entry
  // exists.
  const std::vector<Case> prefix = {
      {-1, "ona ax4", 2}, {2, "ona ax4", 3}, {3, "ONA AX4", 2},  // wraps round to the top
      {4, "ona", 1},      {-1, "zi", 4},     {10, "Zinc", 4},    // past the end: from the top
      {-1, "x", -1},      {-1, "", -1},      {0, "ONA AX40", -1},
  };
  for (const Case& c : prefix) EXPECT_EQ(combo.FindString(c.startAfter, c.text), c.found) << c.startAfter << " " << c.text;
  // Exact search also ignores case but needs the whole entry, so a prefix finds nothing. Starting
  // after 2, the search wraps round to find index 2 itself.
  const std::vector<Case> exact = {{-1, "ona ax4", 2}, {2, "Ona Ax4", 2}, {-1, "ona", -1}, {-1, "zinc", 4}};
  for (const Case& c : exact)
    EXPECT_EQ(combo.FindStringExact(c.startAfter, c.text), c.found) << c.startAfter << " " << c.text;

  // SelectString searches by prefix like FindString and selects the hit; a miss returns -1.
  ASSERT_EQ(combo.SelectString(0, "zin"), 4);
  EXPECT_EQ(combo.SelectString(0, "nothing"), -1);
  EXPECT_EQ(combo.GetCurSel(), 4);  // a failed search keeps the selection
}

TEST_F(Ui, UserSelectionNotifiesAndProgramSelectionDoesNot) {
  TestDialog dialog;
  dialog.Create();
  // A selection made by code fires no handler, so the log still holds only init.
  dialog.Combo(10).SetCurSel(1);
  EXPECT_EQ(dialog.log, (Texts{"init"}));
  // A user selection must name a whole entry, in any case, and a user may pick the empty entry. A
  // partial text or an index past the end is ignored and recorded as no such entry.
  dialog.HandleEvent(Select(10, "ona AX4"));
  dialog.HandleEvent(SelectIndex(10, 2));
  dialog.HandleEvent(Select(10, ""));
  dialog.HandleEvent(Select(10, "ONA"));  // a user picks whole entries
  dialog.HandleEvent(SelectIndex(10, 9));
  EXPECT_EQ(dialog.log, (Texts{"init", "selected ONA AX4", "selected ona ax3", "selected "}));
  // A user selection also moves the focus to that control.
  EXPECT_EQ(dialog.GetFocusId(), 10);
  const std::string json = dialog.SnapshotJson();
  EXPECT_NE(json.find("{\"event\":\"select 10 \\\"ONA\\\"\",\"reason\":\"no such entry\"}"), std::string::npos) << json;
  EXPECT_NE(json.find("{\"event\":\"select-index 10 9\",\"reason\":\"no such entry\"}"), std::string::npos) << json;
}

TEST_F(Ui, DisabledAndHiddenControlsIgnoreTheUser) {
  TestDialog dialog;
  dialog.Create();
  dialog.ButtonAt(50).EnableWindow(false);
  dialog.Combo(11).AddString("x");
  // Each ignored event leaves its control unchanged and is recorded in the snapshot with the
  // reason: disabled, hidden, no such control or read-only.
  dialog.HandleEvent(Click(50));
  dialog.HandleEvent(Select(11, "x"));
  dialog.HandleEvent(Click(32));
  dialog.HandleEvent(Click(77));
  dialog.HandleEvent(Type(12, "typed"));
  EXPECT_EQ(dialog.log, (Texts{"init"}));
  EXPECT_EQ(dialog.Combo(11).GetCurSel(), -1);
  EXPECT_EQ(dialog.ButtonAt(32).GetCheck(), kUnchecked);
  EXPECT_EQ(dialog.GetDlgItemText(12), "");
  const std::string json = dialog.SnapshotJson();
  for (const char* ignored : {"{\"event\":\"click 50\",\"reason\":\"disabled\"}",
                              "{\"event\":\"select 11 \\\"x\\\"\",\"reason\":\"disabled\"}",
                              "{\"event\":\"click 32\",\"reason\":\"hidden\"}",
                              "{\"event\":\"click 77\",\"reason\":\"no such control\"}",
                              "{\"event\":\"type 12 \\\"typed\\\"\",\"reason\":\"read-only\"}"})
    EXPECT_NE(json.find(ignored), std::string::npos) << ignored << "\n" << json;
  dialog.ButtonAt(50).EnableWindow();
  // Once enabled again, the same click reaches the handler.
  dialog.HandleEvent(Click(50));
  EXPECT_EQ(dialog.log, (Texts{"init", "reset"}));
}

TEST_F(Ui, ModalLoopEndsByTheUsersKeysOrAsTheCloseBoxWhenEventsRunOut) {
  struct Case {
    std::vector<UserEvent> events;
    int result;
    Texts log;
    bool ranOut;
  };
  // When the events run out, the loop ends as a Close would, with Cancel, and the snapshot says
  // so. Click(50) moves the focus to Reset, so the following Enter presses Reset again instead of
  // OK. Events left after the dialog closes stay queued: the last case leaves Click(1).
  const std::vector<Case> cases = {
      {{}, kIdCancel, {"init", "cancel"}, true},
      {{Key(EventKind::Enter)}, kIdOk, {"init", "ok"}, false},
      {{Key(EventKind::Escape)}, kIdCancel, {"init", "cancel"}, false},
      {{Key(EventKind::Close)}, kIdCancel, {"init", "cancel"}, false},
      {{Click(1)}, kIdOk, {"init", "ok"}, false},
      {{Click(50), Key(EventKind::Enter)}, kIdCancel, {"init", "reset", "reset", "cancel"}, true},  // focused button takes Enter
      {{Click(2), Click(1)}, kIdCancel, {"init", "cancel"}, false},  // events after the end stay queued
  };
  for (const Case& c : cases) {
    platform::TheDesktop().Clear();
    Queue(c.events);
    TestDialog dialog;
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.log, c.log);
    ASSERT_EQ(platform::TheDesktop().dialogSnapshots.size(), 1u);
    const std::string& json = platform::TheDesktop().dialogSnapshots[0];
    EXPECT_NE(json.find(std::string("\"events_ran_out\":") + (c.ranOut ? "true" : "false")), std::string::npos);
    EXPECT_NE(json.find("\"result\":" + std::to_string(c.result)), std::string::npos);
  }
  // Each case starts from a cleared queue, so only the Click(1) left by the last case remains.
  EXPECT_EQ(platform::TheDesktop().events.size(), 1u);
}

TEST_F(Ui, EnterWithTheDefaultButtonDisabledDoesNothing) {
  // This OnCancel does not call the base, so the dialog does not close through it; running out of
  // events still ends the loop with kIdCancel.
  class NoCancelDialog : public TestDialog {
    void OnCancel() override { log.push_back("cancel refused"); }  // a dialog that will not close
  };
  Queue({Key(EventKind::Enter)});
  NoCancelDialog dialog;
  dialog.Create();
  // With OK disabled, Enter presses nothing and is recorded with a reason.
  dialog.ButtonAt(1).EnableWindow(false);
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(dialog.log, (Texts{"init", "cancel refused"}));
  ASSERT_EQ(platform::TheDesktop().dialogSnapshots.size(), 1u);
  const std::string& json = platform::TheDesktop().dialogSnapshots[0];
  EXPECT_NE(json.find("{\"event\":\"enter\",\"reason\":\"the default button is disabled\"}"), std::string::npos)
      << json;
}

TEST_F(Ui, AFailingHandlerIsReportedOnceAndTheDialogGoesOn) {
  TestDialog dialog;
  // Mapping id 50 again replaces the logging handler. Its exception becomes one desktop message
  // with the exception text, and the later events are still handled.
  dialog.MapClicked(50, [] { throw std::runtime_error("database is locked"); });
  Queue({Click(50), Select(10, "AX5"), Key(EventKind::Enter)});
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.log, (Texts{"init", "selected AX5", "ok"}));
  ASSERT_EQ(platform::TheDesktop().messages.size(), 1u);
  EXPECT_EQ(platform::TheDesktop().messages[0].text, "database is locked");
}

TEST_F(Ui, ListViewRowsSubItemsSelectionAndHotItem) {
  TestDialog dialog;
  dialog.Create();
  ListView& list = dialog.List(20);
  // Column 2 and row 3 do not exist yet, so SetItemText fails. InsertItem past the end appends at
  // 3 with empty sub-items.
  EXPECT_FALSE(list.SetItemText(0, 2, "no column"));
  EXPECT_FALSE(list.SetItemText(3, 0, "no row"));
  EXPECT_EQ(list.InsertItem(99, "last"), 3);
  EXPECT_EQ(list.GetItemText(3, 1), "");
  EXPECT_EQ(list.GetItemText(1, 1), "ROUGH +1F");
  list.SetHotItem(2);
  // SetHotItem returns the hot item it replaces.
  EXPECT_EQ(list.SetHotItem(3), 2);

  // Without full-row select a click on a sub-item selects nothing, yet the handler still gets row
  // and column. A click below the last row reports row -1, and one right of the last column
  // reports both as -1.
  dialog.HandleEvent(ClickCell(20, 1, 1));  // a sub-item without full-row selection: no selection
  EXPECT_EQ(list.GetNextSelectedItem(), -1);
  list.SetExtendedStyle(kFullRowSelect | kGridLines);
  dialog.HandleEvent(ClickCell(20, 2, 1));
  dialog.HandleEvent(ClickCell(20, 7, 0));  // below the last row: no item hit
  dialog.HandleEvent(ClickCell(20, 0, 5));  // right of the last column
  EXPECT_EQ(dialog.log, (Texts{"init", "list 1 1", "list 2 1", "list -1 0", "list -1 -1"}));
  // The click on row 2 selected it, and the following click on no item cleared that selection
  // again.
  EXPECT_EQ(list.GetNextSelectedItem(), -1);  // a click on no item clears the selection
  dialog.HandleEvent(ClickCell(20, 2, 0));
  EXPECT_EQ(list.GetNextSelectedItem(), 2);
  // Clicks change the selection but not the hot item.
  EXPECT_EQ(list.GetHotItem(), 3);

  // Clearing the rows also clears the hot item but keeps the columns.
  list.DeleteAllItems();
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.GetHotItem(), -1);
  EXPECT_EQ(list.GetColumnCount(), 2);
}

TEST_F(Ui, RadioGroupsAndCheckBoxesFollowClicks) {
  TestDialog dialog;
  dialog.Create();
  // No member starts checked, so the index is -1. Indexes count from the group's first control,
  // 30.
  EXPECT_EQ(dialog.GetRadioIndex(30), -1);
  dialog.HandleEvent(Click(31));
  EXPECT_EQ(dialog.GetRadioIndex(30), 1);
  EXPECT_EQ(dialog.log.back(), "radio B");
  dialog.HandleEvent(Click(30));
  EXPECT_EQ(dialog.ButtonAt(31).GetCheck(), kUnchecked);
  // SetRadioIndex counts the hidden, disabled 32 as well and unchecks the others. CheckRadioButton
  // checks 31 within 30 to 32.
  dialog.SetRadioIndex(30, 2);  // the hidden member belongs to the group too
  EXPECT_EQ(dialog.GetRadioIndex(30), 2);
  EXPECT_EQ(dialog.ButtonAt(30).GetCheck(), kUnchecked);
  dialog.CheckRadioButton(30, 32, 31);
  EXPECT_EQ(dialog.GetRadioIndex(30), 1);
  // The check box starts its own group, so radio changes leave it alone, and each click toggles
  // it.
  EXPECT_EQ(dialog.ButtonAt(40).GetCheck(), kUnchecked);  // the check box starts its own group
  dialog.HandleEvent(Click(40));
  EXPECT_EQ(dialog.ButtonAt(40).GetCheck(), kChecked);
  dialog.HandleEvent(Click(40));
  EXPECT_EQ(dialog.ButtonAt(40).GetCheck(), kUnchecked);
}

TEST_F(Ui, DataExchangeWritesAtStartAndReadsOnOk) {
  class ExchangeDialog : public Dialog {
   public:
    ExchangeDialog() : Dialog(TestTemplate()) {}
    int quality = 1;
    std::string version = "v 2";

   protected:
    // At Create, save is false and the fields fill the controls: quality 1 checks B. On OK, save
    // is true and the controls are read back: the click on A gives 0, and the edit text gives v 3.
    void DoDataExchange(bool save) override {
      ExchangeRadio(save, 30, quality);
      ExchangeText(save, 12, version);
    }
  };
  Queue({Click(30), Key(EventKind::Enter)});
  ExchangeDialog dialog;
  dialog.Create();
  EXPECT_EQ(dialog.GetRadioIndex(30), 1);
  EXPECT_EQ(dialog.GetDlgItemText(12), "v 2");
  dialog.SetDlgItemText(12, "v 3");
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.quality, 0);
  EXPECT_EQ(dialog.version, "v 3");
}

TEST_F(Ui, PlacementStartsOverTheParentWindowAndMoves) {
  int hostWindow = 0;
  // The desktop maps a window pointer to its screen rectangle, so any address serves as a parent.
  platform::TheDesktop().windows[&hostWindow] = {100, 50, 1380, 1074};
  TestDialog dialog(&hostWindow);
  const platform::ScreenRect rect = dialog.GetWindowRect();
  // The template position 10,20 and size 200 by 120 come out as an offset of 15,32 from the
  // parent's corner and a window of 300 by 195 pixels.
  EXPECT_EQ(rect.left, 100 + 15);
  EXPECT_EQ(rect.top, 50 + 32);
  EXPECT_EQ(rect.right - rect.left, 300);
  EXPECT_EQ(rect.bottom - rect.top, 195);
  dialog.MoveWindow({640, 341, 940, 536});
  EXPECT_EQ(dialog.GetWindowRect().left, 640);
  // A null window has no rectangle, so the result tests false.
  EXPECT_FALSE(Dialog::WindowRectOf(nullptr));
}

TEST_F(Ui, SnapshotShowsEveryControlAsJson) {
  TestDialog dialog;
  dialog.Create();
  // The caption holds a code-page byte, which the JSON writes as UTF-8, so B5 appears as C2 B5.
  dialog.SetWindowText("*Select \xB5m");  // code-page µ
  dialog.SetIcon(2003);
  dialog.SetDlgItemText(12, "v 1.0");
  dialog.Combo(10).SetCurSel(3);
  dialog.List(20).SetHotItem(2);
  dialog.ButtonAt(50).SetState(true);
  auto& picture = static_cast<StaticText&>(
      dialog.CreateControl({65535, ControlKind::Picture, "my static", 340, 40, 220, 110, 0, true}));
  picture.SetBitmap(2003);
  // The Snapshot event writes the snapshot taken while open. The queue then runs out, so the
  // dialog closes with result 2 and writes the second.
  Queue({Key(EventKind::Snapshot)});
  dialog.DoModal();

  const auto& snapshots = platform::TheDesktop().dialogSnapshots;
  ASSERT_EQ(snapshots.size(), 2u);
  EXPECT_NE(snapshots[0].find("\"moment\":\"open\",\"result\":null"), std::string::npos) << snapshots[0];
  const std::string& json = snapshots[1];
  // Pieces are matched as substrings, so each spells the exact key order of the snapshot. The
  // hidden radio still appears with visible false, and the combo text follows its selection.
  for (const char* piece : {
           "{\"dialog\":100,\"caption\":\"*Select \xC2\xB5m\",\"moment\":\"closed\",\"result\":2,"
           "\"events_ran_out\":true",
           "\"icon\":2003",
           "{\"id\":1,\"kind\":\"push-button\",\"text\":\"OK\",\"enabled\":true,\"visible\":true,\"default\":true,"
           "\"pushed\":false}",
           "{\"id\":10,\"kind\":\"combo-box\",\"text\":\"ONA AX4\",\"enabled\":true,\"visible\":true,"
           "\"entries\":[\"\",\"AX5\",\"ona ax3\",\"ONA AX4\"],\"selection\":3}",
           "{\"id\":11,\"kind\":\"combo-box\",\"text\":\"\",\"enabled\":false",
           "{\"id\":12,\"kind\":\"edit\",\"text\":\"v 1.0\",\"enabled\":true,\"visible\":true,\"read_only\":true}",
           "\"columns\":[{\"header\":\"Tech File\",\"width\":150},{\"header\":\"Criterion\",\"width\":90}],"
           "\"rows\":[[\"T0\",\"ROUGH +0F\"],[\"T1\",\"ROUGH +1F\"],[\"T2\",\"ROUGH +2F\"]],\"selected\":[],"
           "\"hot_item\":2,\"full_row_select\":false}",
           "{\"id\":32,\"kind\":\"radio-button\",\"text\":\"C\",\"enabled\":false,\"visible\":false,\"checked\":0",
           "{\"id\":50,\"kind\":\"push-button\",\"text\":\"Reset\",\"enabled\":true,\"visible\":true,\"pushed\":true}",
           "{\"id\":65535,\"kind\":\"picture\",\"text\":\"my static\",\"enabled\":true,\"visible\":true,\"bitmap\":2003}",
       })
    EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
}

}  // namespace

// An editable drop-down: typing chooses no entry, as in the system's closed combo box.
TEST_F(Ui, TypingIntoAnEditableListLeavesNoEntryChosen) {
  // Without kDropDownList the combo is editable, so typing is accepted. Typing an entry's exact
  // text, such as 0.30, still leaves no entry chosen.
  class Typed : public Dialog {
   public:
    Typed()
        : Dialog({101, "*Typed", 0, 0, 100, 60, "MS Shell Dlg", 8,
                  {{13, ControlKind::ComboBox, "", 5, 5, 60, 60, kSorted | kVerticalScroll}}},
                 nullptr) {
      // The edit-change handler sees the typed text with the selection already cleared, as the -1
      // values in seen show.
      MapEditChange(13, [this] {
        seen.push_back(Combo(13).GetWindowText() + " @" + std::to_string(Combo(13).GetCurSel()));
      });
    }
    Texts seen;

   protected:
    bool OnInitDialog() override {
      for (const char* wire : {"0.25", "0.30"}) Combo(13).AddString(wire);
      return true;
    }
  } dialog;
  dialog.Create();
  for (const char* typed : {"0.2", "0.30", ""}) {
    // Each round first selects 0.25, so that every typed text is seen clearing a selection.
    dialog.HandleEvent(Select(13, "0.25"));
    ASSERT_EQ(dialog.Combo(13).GetCurSel(), 0);
    dialog.HandleEvent(Type(13, typed));
    EXPECT_EQ(dialog.Combo(13).GetCurSel(), -1) << typed;
    EXPECT_EQ(dialog.Combo(13).GetWindowText(), typed);
    // With the selection at -1, GetLBText gives an empty string.
    EXPECT_EQ(dialog.Combo(13).GetLBText(dialog.Combo(13).GetCurSel()), "") << typed;
  }
  EXPECT_EQ(dialog.seen, (Texts{"0.2 @-1", "0.30 @-1", " @-1"}));
}
