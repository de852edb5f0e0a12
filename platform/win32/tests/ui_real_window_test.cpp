// The real dialogs against the headless ones: the same program calls on the same template, once
// headless and once in a real window, must give the same answers and leave the same state. The
// real run needs a display (tests/windows/real_window.sh runs these under Xvfb); without one
// they are skipped.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/desktop.h"
#include "platform/environment.h"
#include "platform/ui/dialog.h"
#include "platform/ui/progress_window.h"
#include "../ui_windows.h"

namespace {
using namespace platform::ui;

// The controls below cover each kind with its style flags. C is both hidden and disabled so that
// focus can be refused. Reset starts disabled. Combo 10 is a sorted drop-down list and combo 11 is
// an unsorted editable one.
DialogTemplate ExerciseDesign() {
  return {300, "*Exercise", 0, 0, 240, 160, "MS Shell Dlg", 8,
          {
              {1, ControlKind::PushButton, "OK", 10, 140, 50, 14, kDefaultButton},
              {2, ControlKind::PushButton, "Cancel", 70, 140, 50, 14},
              {-1, ControlKind::Static, "*Label", 5, 5, 40, 8},
              {10, ControlKind::ComboBox, "", 50, 5, 80, 80, kSorted | kDropDownList | kVerticalScroll},
              {11, ControlKind::ComboBox, "", 140, 5, 80, 80, kVerticalScroll},
              {12, ControlKind::Edit, "design", 50, 20, 60, 12, kReadOnly | kBorder},
              {13, ControlKind::Edit, "", 120, 20, 60, 12, kBorder},
              {20, ControlKind::ListView, "", 5, 40, 230, 60, kReportView | kBorder},
              {30, ControlKind::RadioButton, "A", 5, 105, 30, 10, kGroupStart},
              {31, ControlKind::RadioButton, "B", 40, 105, 30, 10},
              {32, ControlKind::RadioButton, "C", 75, 105, 30, 10, kHidden | kDisabled},
              {40, ControlKind::CheckBox, "Check", 110, 105, 50, 10, kGroupStart},
              {41, ControlKind::GroupBox, "Group", 160, 100, 70, 30},
              {42, ControlKind::Frame, "", 165, 110, 20, 15},
              {50, ControlKind::PushButton, "Reset", 130, 140, 50, 14, kDisabled},
          }};
}

// Runs the steps in OnInitDialog and ends with OK; the steps note every answer.
class Exercise : public Dialog {
 public:
  using Steps = std::function<void(Exercise&)>;
  explicit Exercise(Steps steps) : Dialog(ExerciseDesign()), steps_(std::move(steps)) {}
  template <class T>
  void Note(const std::string& what, const T& answer) {
    // Texts are quoted and numbers are not, so "0" and 0 log differently. For example,
    // Note("text", "AX5") logs text = "AX5" and Note("selection", 3) logs selection = 3.
    if constexpr (std::is_convertible_v<T, std::string>) log.push_back(what + " = \"" + std::string(answer) + "\"");
    else log.push_back(what + " = " + std::to_string(answer));
  }
  // Compared line by line between the headless run and the real run.
  std::vector<std::string> log;

 protected:
  // The steps run while the dialog is up. EndDialog then closes it with no user input, so DoModal
  // returns on its own.
  bool OnInitDialog() override {
    steps_(*this);
    EndDialog(kIdOk);
    return true;
  }

 private:
  Steps steps_;
};

struct Outcome {
  int result = 0;
  std::vector<std::string> log;
  std::string snapshot;  // without the rectangle, which is the system's own
};

// The variable is set and the desktop cleared before the dialog is made, so both runs start from
// the same desktop state.
Outcome RunDialog(bool headless, const Exercise::Steps& steps) {
  platform::SetEnvironment("WIRE_HEADLESS", headless ? "1" : "0");
  platform::TheDesktop().Clear();
  Exercise dialog(steps);
  Outcome outcome;
  outcome.result = dialog.DoModal();
  outcome.log = dialog.log;
  // Removes the whole "rect":[...] member with its numbers, because the real window's rectangle is
  // placed by the system and would never match the headless one.
  outcome.snapshot = std::regex_replace(dialog.SnapshotJson(), std::regex("\"rect\":\\[[-0-9,]*\\]"), "");
  return outcome;
}

class RealWindow : public testing::Test {
 protected:
  void SetUp() override {
    // Making a 1x1 popup fails without a display, so the test is skipped rather than failed.
    HWND probe = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (!probe) GTEST_SKIP() << "no display to make windows on";
    DestroyWindow(probe);
  }
  // Puts back the value read when the fixture was built, so later tests see the environment as it
  // was before.
  void TearDown() override {
    platform::SetEnvironment("WIRE_HEADLESS", headlessBefore_);
    platform::TheDesktop().Clear();
  }

  // Both runs agree on every answer and on the state the dialog closed with.
  static void ExpectSameAsHeadless(const Exercise::Steps& steps) {
    // The headless run goes first. Each run sets the variable itself, so their order does not
    // change their answers.
    const Outcome headless = RunDialog(true, steps);
    const Outcome real = RunDialog(false, steps);
    // The streamed messages[0] is evaluated only when the expectation fails, that is, only when
    // there is a first message to read.
    EXPECT_TRUE(platform::TheDesktop().messages.empty()) << platform::TheDesktop().messages[0].text;
    EXPECT_EQ(real.result, headless.result);
    EXPECT_EQ(real.log, headless.log);
    EXPECT_EQ(real.snapshot, headless.snapshot);
  }

 private:
  // Initialised when the fixture is constructed, before any test or RunDialog changes the
  // variable.
  std::string headlessBefore_ = platform::GetEnvironment("WIRE_HEADLESS").value_or("");
};

TEST_F(RealWindow, SortedComboBoxOrdersAndSearchesAsTheHeadlessOne) {
  ExpectSameAsHeadless([](Exercise& d) {
    // Combo 10 is sorted, so the order of the entries read back below is the sort order.
    ComboBox& combo = d.Combo(10);
    // Texts equal but for case are left out: the system may put a new one before its equals.
    for (const char* entry : {"ONA AX4", "", "ona ax3", "AX5", "\xC4rger", "Zebra", "apfel", "0.25", "0.20", "100.0"})
      d.Note(std::string("add ") + entry, combo.AddString(entry));
    // GetCount is asked on each pass, so entries the system refused are not read.
    for (int i = 0; i < combo.GetCount(); ++i) d.Note("entry " + std::to_string(i), combo.GetLBText(i));
    // Prefix search from a start, wrapping round; exact search; empty and missing texts.
    for (int start : {-1, 0, 3, 10, 11}) {
      // Accented letters in the prefix keep their case: wine folds the case of ASCII letters only.
      for (const char* prefix : {"ona", "AX", "\xC4rg", "0.2", "z", "", "nothing"}) {
        // Start -1 searches from the beginning. Start values at or past the number of entries test
        // how the search wraps from the end.
        d.Note("find " + std::to_string(start) + " " + prefix, combo.FindString(start, prefix));
        d.Note("exact " + std::to_string(start) + " " + prefix, combo.FindStringExact(start, prefix));
      }
    }
    // A prefix search that selects the first match, with no exact text needed.
    d.Note("select ax", combo.SelectString(-1, "ax"));
    d.Note("selection", combo.GetCurSel());
    d.Note("text", combo.GetWindowText());
    // A failed selection must leave the earlier one in place, which the next note checks.
    d.Note("select missing", combo.SelectString(-1, "missing"));
    d.Note("selection stays", combo.GetCurSel());
    d.Note("data", combo.SetItemData(2, 42));
    d.Note("data back", combo.GetItemData(2));
    // Index 99 is past the end. The native combo answers 0 here instead of the system's CB_ERR.
    d.Note("data of a bad index", combo.GetItemData(99));
    // CB_INSERTSTRING does not sort, even in a sorted list, so "zz first" lands at index 1.
    d.Note("insert unsorted", combo.InsertString(1, "zz first"));
    d.Note("insert past the end", combo.InsertString(99, "x"));
    d.Note("delete", combo.DeleteString(0));
    d.Note("delete a bad index", combo.DeleteString(99));
    // Deleting index 0 shifts the remaining entries, and the selected index with them.
    d.Note("selection moved", combo.GetCurSel());
    // A bad index must clear the selection. The native combo sends -1 itself when the system keeps
    // the old selection.
    d.Note("bad selection", combo.SetCurSel(99));
    d.Note("cleared", combo.GetCurSel());
    // Combo 11 is left holding entries and a selection, so the closing snapshot compares them too.
    d.Combo(11).AddString("b");
    d.Combo(11).AddString("a");
    d.Combo(11).SetCurSel(1);
  });
}

TEST_F(RealWindow, EditableComboBoxAndEditsKeepTheirTexts) {
  ExpectSameAsHeadless([](Exercise& d) {
    ComboBox& combo = d.Combo(11);
    combo.AddString("first");
    combo.AddString("second");
    // In the editable combo, the typed text lives in the edit part until a selection replaces it.
    combo.SetWindowText("typed");
    d.Note("edit text", combo.GetWindowText());
    combo.SetCurSel(1);
    d.Note("after a selection", combo.GetWindowText());
    d.Note("design text", d.GetDlgItemText(12));
    d.SetDlgItemText(13, "some text");
    d.Note("set text", d.GetDlgItemText(13));
    // Read-only is toggled both ways: set on 13 and cleared on 12, which the template made
    // read-only.
    d.EditAt(13).SetReadOnly(true);
    d.Note("read-only", d.EditAt(13).IsReadOnly());
    d.EditAt(12).SetReadOnly(false);
    // Id -1 is the label's id, so setting its text by that id is part of the comparison.
    d.SetDlgItemText(-1, "*Label text");
    d.SetWindowText("Caption");
    d.Note("caption", d.GetWindowText());
    // After ResetContent, the note records whether the edit part keeps its text.
    combo.ResetContent();
    d.Note("after reset", combo.GetWindowText());
  });
}

TEST_F(RealWindow, ListViewRowsColumnsSelectionAndHotItem) {
  ExpectSameAsHeadless([](Exercise& d) {
    ListView& list = d.List(20);
    // A row inserted before any column exists.
    d.Note("item without columns", list.InsertItem(0, "lone"));
    d.Note("text of it", list.GetItemText(0, 0));
    list.DeleteAllItems();
    for (int column = 0; column < 3; ++column)
      d.Note("column", list.InsertColumn(column, "Head " + std::to_string(column), ColumnFormat::Left, 60 + column));
    // Index 9 is past the three columns that exist, so the answer shows where the column actually
    // goes.
    d.Note("column past the end", list.InsertColumn(9, "Last", ColumnFormat::Right, 40));
    d.Note("columns", list.GetColumnCount());
    for (int row = 0; row < 4; ++row) {
      d.Note("row", list.InsertItem(row, "T" + std::to_string(row)));
      d.Note("cell", list.SetItemText(row, 1, "ROUGH +" + std::to_string(row) + "F"));
    }
    d.Note("row past the end", list.InsertItem(99, "end"));
    d.Note("cell of a bad row", list.SetItemText(99, 1, "x"));
    // Column 9 does not exist, so the answer must be a failure in both runs.
    d.Note("cell of a missing column", list.SetItemText(0, 9, "x"));
    d.Note("unset cell", list.GetItemText(2, 2));
    d.Note("delete row", list.DeleteItem(1));
    d.Note("delete a bad row", list.DeleteItem(99));
    d.Note("delete column", list.DeleteColumn(2));
    d.Note("rows", list.GetItemCount());
    // The earlier style is read first, so the two flags are added to it rather than replacing it.
    list.SetExtendedStyle(list.GetExtendedStyle() | kFullRowSelect | kGridLines);
    d.Note("style", list.GetExtendedStyle());
    d.Note("select", list.SetSelected(2, true));
    // Row -1 is not a row, so the answer must be a failure.
    d.Note("select a bad row", list.SetSelected(-1, true));
    list.SetSelected(0, true);
    d.Note("first selected", list.GetNextSelectedItem(-1));
    d.Note("next selected", list.GetNextSelectedItem(0));
    d.Note("none after", list.GetNextSelectedItem(2));
    // SetHotItem answers the hot row from before the call, so the second call returns 3.
    d.Note("hot before", list.SetHotItem(3));
    d.Note("hot before now", list.SetHotItem(1));
    list.SetSelected(0, false);
  });
}

TEST_F(RealWindow, ButtonsRadioGroupsFocusAndAddedPicture) {
  ExpectSameAsHeadless([](Exercise& d) {
    // The index is counted from the group's first button, 30: index 1 picks B.
    d.SetRadioIndex(30, 1);
    d.Note("radio index", d.GetRadioIndex(30));
    // Checks 30 within 30..32 and clears the others, so the index goes back to 0.
    d.CheckRadioButton(30, 32, 30);
    d.Note("radio index after", d.GetRadioIndex(30));
    d.ButtonAt(40).SetCheck(kChecked);  // a two-state check box of the system has no indeterminate state
    d.Note("check", d.ButtonAt(40).GetCheck());
    d.ButtonAt(50).SetState(true);
    d.Note("pushed", d.ButtonAt(50).GetState());
    // The style is kept by the object and sent to the window, as NativeButton::SetButtonStyle
    // does.
    d.ButtonAt(50).SetButtonStyle(kPushLikeStyle);
    d.ButtonAt(50).EnableWindow(true);
    d.ButtonAt(2).ShowWindow(false);
    d.Note("hidden", d.ButtonAt(2).IsWindowVisible());
    d.Note("enabled", d.ButtonAt(50).IsWindowEnabled());
    d.GotoDlgCtrl(32);  // hidden and disabled: the focus stays
    d.GotoDlgCtrl(13);
    d.Note("focus", d.GetFocusId());
    // Id 77 is not in the template, so the control is added while the dialog is up.
    ControlTemplate picture{77, ControlKind::Picture, "picture", 170, 10, 60, 30, 0, true};
    // 2003 is a bitmap resource id. Where the module has no such resource, the picture shows a
    // placeholder that names it.
    d.Item<StaticText>(d.CreateControl(picture).GetDlgCtrlID()).SetBitmap(2003);
    d.Note("picture text", d.GetDlgItemText(77));
    d.SetIcon(2003);
  });
}

TEST_F(RealWindow, FindsTheRectangleOfARealHostWindow) {
  platform::SetEnvironment("WIRE_HEADLESS", "0");
  HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 100, 50, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  // Screen rectangle: right = 100 + 400 = 500 and bottom = 50 + 300 = 350.
  const auto rect = Dialog::WindowRectOf(host);
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->left, 100);
  EXPECT_EQ(rect->top, 50);
  EXPECT_EQ(rect->right, 500);
  EXPECT_EQ(rect->bottom, 350);
  DestroyWindow(host);
  // After DestroyWindow the handle names no window, so no rectangle is returned.
  EXPECT_FALSE(Dialog::WindowRectOf(host));
}

TEST_F(RealWindow, ProgressWindowIsModelessOverItsDisabledOwnerAndCancelsByAWindowMessage) {
  platform::SetEnvironment("WIRE_HEADLESS", "0");
  platform::TheDesktop().Clear();
  HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 100, 50, 800, 600, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  {
    // The host is passed as the owner, which the checks on GW_OWNER and on the host being disabled
    // rely on.
    ProgressWindow window({"*Working", "*Cancel"}, host);
    // 50 becomes the range 0..50 that the snapshot shows later.
    window.Open(50);
    // "#32770" is the system's dialog class. The caption finds the window the ProgressWindow made.
    HWND shown = FindWindowA("#32770", "*Working");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(GetWindow(shown, GW_OWNER), host);
    EXPECT_FALSE(IsWindowEnabled(host));  // no other work can start in the host meanwhile
    const platform::ScreenRect rect = window.GetWindowRect();
    // The host spans 100..900 by 50..650, so its centre is (500, 350). A tolerance of 2 allows for
    // rounding.
    EXPECT_NEAR((rect.left + rect.right) / 2, 500, 2);  // centred over the host
    EXPECT_NEAR((rect.top + rect.bottom) / 2, 350, 2);
    // Step 7 of 50, count 3, and two lines of text. The snapshot below reads these back.
    window.Show(7, 3, {"first", "second"});
    EXPECT_FALSE(window.StopAsked());
    // The close box, as the system sends it.
    PostMessageA(shown, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(window.StopAsked());
    // Closing must destroy the dialog and enable the host again.
    window.Close();
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_TRUE(IsWindowEnabled(host));
    // The snapshot is read back from the real controls.
    const std::string snapshot = window.SnapshotJson();
    EXPECT_NE(snapshot.find("\"result\":2"), std::string::npos) << snapshot;
    EXPECT_NE(snapshot.find("\"position\":7,\"range\":[0,50]"), std::string::npos) << snapshot;
    EXPECT_NE(snapshot.find("\"text\":\"second\""), std::string::npos) << snapshot;
    EXPECT_NE(snapshot.find("\"progress\":{\"step\":7,\"steps\":50,\"count\":3,\"updates\":1}"), std::string::npos)
        << snapshot;
  }
  // The host is destroyed only after the window's scope has ended, so the ProgressWindow never
  // outlives its owner.
  DestroyWindow(host);
}

}  // namespace
