// Modeless dialogs: shown while the program works on, fed with the user's actions when the
// work asks for them.
#include "platform/message_box.h"
#include "platform/ui/dialog.h"
#include "ui_window_system.h"

namespace platform::ui {

void Dialog::ShowModeless() {
  if (modeless_ || created_) return;
  if (WindowSystem* system = RealWindows(); system && !windowless_) {
    std::string reason;
    modeless_ = system->ShowModeless(*this, &reason);
    if (modeless_) return;
    windowless_ = true;
    ShowMessageBox("The dialog window could not be made: " + reason);
  }
  Create();
}

void Dialog::PumpEvents() {
  if (modeless_) return modeless_->Pump();
  Desktop& desktop = TheDesktop();
  while (!HasEnded() && !desktop.events.empty()) {
    const UserEvent& next = desktop.events.front();
    if (next.kind == EventKind::WaitQuery) {
      if (!ReachedWait(next)) return;
      desktop.events.pop_front();
      continue;
    }
    HandleEvent(*desktop.NextEvent());
  }
}

void Dialog::CloseModeless(int result) {
  EndDialog(result);
  // The window's state goes back into the controls as it closes.
  modeless_.reset();
  RecordSnapshot();
}

void Dialog::RecordSnapshot() { TheDesktop().dialogSnapshots.push_back(SnapshotJson()); }

}  // namespace platform::ui
