// The modal loop and the user's actions on a dialog, taken from the desktop's event queue.
#include <exception>

#include "platform/message_box.h"
#include "platform/ui/dialog.h"
#include "ui_window_system.h"

namespace platform::ui {

int Dialog::DoModal() {
  if (WindowSystem* system = RealWindows(); system && !windowless_ && !HasEnded()) {
    std::string reason;
    if (system->ShowModal(*this, &reason)) {
      TheDesktop().dialogSnapshots.push_back(SnapshotJson());
      return result_.value_or(kIdCancel);
    }
    // Without a window nobody can answer; said once, the dialog then runs as it does headless.
    windowless_ = true;
    ShowMessageBox("The dialog window could not be made: " + reason);
  }
  Create();
  while (!HasEnded()) {
    std::optional<UserEvent> event = TheDesktop().NextEvent();
    if (!event) {
      // Nobody is left to act: close it as the close box does, and end it should that not.
      eventsRanOut_ = true;
      UserEvent close;
      close.kind = EventKind::Close;
      HandleEvent(close);
      EndDialog(kIdCancel);
      break;
    }
    HandleEvent(*event);
  }
  TheDesktop().dialogSnapshots.push_back(SnapshotJson());
  return *result_;
}

void Dialog::Ignore(const UserEvent& event, const std::string& reason) {
  ignored_.push_back({event, reason});
}

void Dialog::HandleEvent(const UserEvent& event) {
  try {
    DispatchEvent(event);
  } catch (const std::exception& error) {
    ShowMessageBox(error.what());
  }
}

void Dialog::DispatchEvent(const UserEvent& event) {
  if (HasEnded()) return Ignore(event, "the dialog has ended");
  switch (event.kind) {
    case EventKind::Enter: return PressEnter(event);
    case EventKind::Escape:
    case EventKind::Close: return SendCommand(kIdCancel);
    case EventKind::WaitQuery: return Ignore(event, "no query count to wait for");
    case EventKind::Snapshot: TheDesktop().dialogSnapshots.push_back(SnapshotJson()); return;
    case EventKind::Select:
    case EventKind::SelectIndex:
    case EventKind::Click:
    case EventKind::ClickCell:
    case EventKind::Type: return ActOnControl(event);
  }
  Ignore(event, "unknown event");
}

void Dialog::ActOnControl(const UserEvent& event) {
  Control* control = GetDlgItem(event.control);
  if (!control) return Ignore(event, "no such control");
  if (!control->IsWindowVisible()) return Ignore(event, "hidden");
  if (!control->IsWindowEnabled()) return Ignore(event, "disabled");
  if (event.kind == EventKind::Select || event.kind == EventKind::SelectIndex) {
    if (auto* combo = dynamic_cast<ComboBox*>(control)) return UserSelect(event, *combo);
    return Ignore(event, "not a list");
  }
  if (event.kind == EventKind::Type) return UserType(event, *control);
  if (auto* list = dynamic_cast<ListView*>(control)) return UserClickCell(event, *list);
  if (event.kind == EventKind::Click) return UserClick(event, *control);
  Ignore(event, "not a list view");
}

void Dialog::UserSelect(const UserEvent& event, ComboBox& combo) {
  int index = -1;
  if (event.kind == EventKind::SelectIndex) {
    if (event.index >= 0 && event.index < combo.GetCount()) index = event.index;
  } else if (event.text.empty()) {
    for (int i = 0; i < combo.GetCount() && index < 0; ++i)
      if (combo.GetLBText(i).empty()) index = i;
  } else {
    index = combo.FindStringExact(-1, event.text);
  }
  if (index < 0) return Ignore(event, "no such entry");
  focus_ = combo.GetDlgCtrlID();
  combo.SetCurSel(index);
  if (auto mapped = selChange_.find(combo.GetDlgCtrlID()); mapped != selChange_.end()) {
    auto handler = mapped->second;
    handler();
  }
}

void Dialog::UserClick(const UserEvent& event, Control& control) {
  auto* button = dynamic_cast<Button*>(&control);
  if (!button) return Ignore(event, "not a button");
  focus_ = button->GetDlgCtrlID();
  if (button->Kind() == ControlKind::CheckBox)
    button->SetCheck(button->GetCheck() == kChecked ? kUnchecked : kChecked);
  else if (button->Kind() == ControlKind::RadioButton)
    CheckInGroup(*button);
  SendCommand(button->GetDlgCtrlID());
}

void Dialog::UserClickCell(const UserEvent& event, ListView& list) {
  const int columns = list.GetColumnCount();
  const bool columnHit = event.column >= 0 && (event.column < columns || (columns == 0 && event.column == 0));
  const bool rowHit = columnHit && event.index >= 0 && event.index < list.GetItemCount();
  const ListClick click{rowHit ? event.index : -1, columnHit ? event.column : -1};
  focus_ = list.GetDlgCtrlID();
  // A click selects its row when it lands on the item, or anywhere on the row with full-row
  // selection; a click elsewhere clears the selection.
  const bool selects = rowHit && (click.column == 0 || (list.GetExtendedStyle() & kFullRowSelect));
  if (selects || !rowHit) {
    for (int row = 0; row < list.GetItemCount(); ++row) list.SetSelected(row, selects && row == click.row);
  }
  if (auto mapped = listClick_.find(list.GetDlgCtrlID()); mapped != listClick_.end()) {
    auto handler = mapped->second;
    handler(click);
  }
}

void Dialog::UserType(const UserEvent& event, Control& control) {
  auto* edit = dynamic_cast<Edit*>(&control);
  auto* combo = dynamic_cast<ComboBox*>(&control);
  if (edit && edit->IsReadOnly()) return Ignore(event, "read-only");
  if (!edit && !(combo && combo->IsEditable())) return Ignore(event, "takes no typing");
  focus_ = control.GetDlgCtrlID();
  // Typing into a closed drop-down chooses no entry, whatever the text: the system's list
  // then has no selection (CB_GETCURSEL answers -1), even for the text of an entry.
  if (combo) combo->SetCurSel(-1);
  control.SetWindowText(event.text);
  if (auto mapped = editChange_.find(control.GetDlgCtrlID()); mapped != editChange_.end()) {
    auto handler = mapped->second;
    handler();
  }
}

void Dialog::PressEnter(const UserEvent& event) {
  // A focused push button takes Enter; otherwise the default button does.
  if (const Control* focused = GetDlgItem(focus_);
      focused && focused->Kind() == ControlKind::PushButton && focused->IsWindowEnabled() &&
      focused->IsWindowVisible())
    return SendCommand(focus_);
  for (const auto& control : controls_) {
    auto* button = dynamic_cast<Button*>(control.get());
    if (!button || !button->IsDefault()) continue;
    if (!button->IsWindowEnabled() || !button->IsWindowVisible())
      return Ignore(event, "the default button is disabled");
    return SendCommand(button->GetDlgCtrlID());
  }
  SendCommand(kIdOk);
}

}  // namespace platform::ui
