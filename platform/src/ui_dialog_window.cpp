// What a dialog's real window reports back: binding, the user's actions and the end.
#include <exception>

#include "platform/message_box.h"
#include "ui_window_system.h"

namespace platform::ui {

// From here on, the Dialog's getters and setters go through this window.
void DialogWindow::Bind(Dialog& dialog) { dialog.window_ = this; }

// Copies the window's final caption, rect and focus back, so the Dialog still reports them after
// the window is gone.
void DialogWindow::Unbind(Dialog& dialog, int lastFocusId) {
  dialog.caption_ = Caption();
  dialog.rect_ = Rect();
  dialog.focus_ = lastFocusId;
  dialog.window_ = nullptr;
}

// An exception from a handler is shown in a message box instead of leaving this call.
void DialogWindow::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ShowMessageBox(error.what());
  }
}

void DialogWindow::UserSelected(Dialog& dialog, int id) {
  if (auto mapped = dialog.selChange_.find(id); mapped != dialog.selChange_.end()) {
    // A copy, as in SendCommand, so remapping inside the handler does not destroy it while it
    // runs. Unmapped ids do nothing.
    auto handler = mapped->second;
    Guarded(handler);
  }
}

void DialogWindow::UserEdited(Dialog& dialog, int id) {
  if (auto mapped = dialog.editChange_.find(id); mapped != dialog.editChange_.end()) {
    auto handler = mapped->second;
    Guarded(handler);
  }
}

void DialogWindow::UserClickedList(Dialog& dialog, int id, const ListClick& click) {
  if (auto mapped = dialog.listClick_.find(id); mapped != dialog.listClick_.end()) {
    auto handler = mapped->second;  // a handler may remap while it runs
    Guarded([&] { handler(click); });
  }
}

void DialogWindow::UserCommand(Dialog& dialog, int id) {
  // Goes through SendCommand, so the OK and Cancel defaults apply here too.
  Guarded([&] { dialog.SendCommand(id); });
}

}  // namespace platform::ui
