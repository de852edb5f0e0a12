#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/dialog.h"

// The seam between the portable dialogs and a window system. A dialog is headless (its control
// objects are the state, the desktop's events are the user) unless RealWindows() answers a
// window system: then DoModal shows the system's dialog made from the same template, and the
// control objects hand their calls to the real controls while it is shown.
namespace platform::ui {

// The system's window of a dialog while it is shown. The dialog hands its own calls to it; the
// window reports the user's actions through the protected hooks, which run the dialog's handlers.
class DialogWindow {
 public:
  virtual ~DialogWindow() = default;

  virtual void End(int result) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Caption() const = 0;
  virtual void SetIcon(int resourceId) = 0;
  virtual ScreenRect Rect() const = 0;
  virtual void Move(const ScreenRect& rect) = 0;
  virtual void Focus(const Control& control) = 0;
  virtual int FocusId() const = 0;
  // Makes the window of a control that the program adds while the dialog is shown.
  virtual void AddControl(Control& control) = 0;

 protected:
  // Binds the dialog to this window (nullptr: the window is gone). On unbinding, the dialog
  // keeps the caption, rectangle and focus the window had last.
  void Bind(Dialog& dialog);
  void Unbind(Dialog& dialog, int lastFocusId);
  // The user's actions, reported by the system; each runs the mapped handler, if any. An
  // exception that escapes a handler is shown in a message box, as in the headless loop.
  static void UserSelected(Dialog& dialog, int id);
  static void UserEdited(Dialog& dialog, int id);
  static void UserClickedList(Dialog& dialog, int id, const ListClick& click);
  static void UserCommand(Dialog& dialog, int id);

 private:
  static void Guarded(const std::function<void()>& action);
};

// The control object of a template's kind, from a family of typed control classes (the headless
// ones, or a window system's).
template <class EditType, class ComboBoxType, class ListViewType, class ButtonType, class StaticType,
          class ProgressBarType>
std::unique_ptr<Control> MakeTypedControl(const ControlTemplate& design) {
  switch (design.kind) {
    case ControlKind::Edit: return std::make_unique<EditType>(design);
    case ControlKind::ComboBox: return std::make_unique<ComboBoxType>(design);
    case ControlKind::ListView: return std::make_unique<ListViewType>(design);
    case ControlKind::ProgressBar: return std::make_unique<ProgressBarType>(design);
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return std::make_unique<ButtonType>(design);
    case ControlKind::Static:
    case ControlKind::Frame:
    case ControlKind::GroupBox:
    case ControlKind::Picture: break;
  }
  return std::make_unique<StaticType>(design);
}

// A modeless dialog's window: it lives until destroyed, and the work that shows it hands the
// thread's messages on now and then, so the user's actions reach it and its owner repaints.
class ModelessWindow {
 public:
  virtual ~ModelessWindow() = default;
  // Handles the messages waiting for this thread's windows.
  virtual void Pump() = 0;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // A control object that works headless until a shown dialog binds it to its real control.
  virtual std::unique_ptr<Control> MakeControl(const ControlTemplate& design) = 0;
  // Shows the dialog modally until it ends; OnInitDialog runs once the window exists. False,
  // with the reason, when no window could be made.
  virtual bool ShowModal(Dialog& dialog, std::string* reason) = 0;
  // Shows the dialog without a loop of its own (modeless); OnInitDialog runs once the window
  // exists. Nothing, with the reason, when no window could be made.
  virtual std::unique_ptr<ModelessWindow> ShowModeless(Dialog& dialog, std::string* reason) = 0;
  // Screen rectangle of a window of the system (a real host's main window, say).
  virtual std::optional<ScreenRect> RectOf(const void* window) = 0;
};

// The window system dialogs show in, or nullptr where they stay headless. Each system's
// ui_window_system.cpp answers, at run time.
WindowSystem* RealWindows();

}  // namespace platform::ui
