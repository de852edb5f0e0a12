#pragma once
#include <exception>
#include <map>
#include <string>

#include "../src/ui_window_system.h"
#include "ui_windows.h"

namespace platform::ui {

// A dialog shown by the system: DialogBoxIndirectParamA on the template, with the dialog's
// controls bound to the real ones while the window exists.
class ShownDialog final : public DialogWindow {
 public:
  explicit ShownDialog(Dialog& dialog) : dialog_(dialog) {}
  ~ShownDialog() override;
  ShownDialog(const ShownDialog&) = delete;
  ShownDialog& operator=(const ShownDialog&) = delete;

  // Runs the modal dialog until it ends; false, with the reason, when no window could be made.
  bool Run(std::string* reason);
  // Shows the dialog modeless over its owner, which is disabled meanwhile (the user cannot start
  // other work in it, it still repaints); false, with the reason, when no window could be made.
  bool Open(std::string* reason);
  // Handles the messages waiting for this thread's windows: the dialog's, the owner's paints.
  // A quit request stays for the thread's own loop and cancels the dialog.
  void Pump();
  // Destroys the modeless window; the owner takes input again.
  void Close();

  void End(int result) override;
  void SetCaption(const std::string& caption) override;
  std::string Caption() const override;
  void SetIcon(int resourceId) override;
  ScreenRect Rect() const override;
  void Move(const ScreenRect& rect) override;
  void Focus(const Control& control) override;
  int FocusId() const override;
  void AddControl(Control& control) override;

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  BOOL Initialise(HWND window);
  void BindTemplateControls();
  void BindControl(Control& control, HWND window);
  void Command(int id, int code, HWND from);
  void Notify(const NMHDR& header);
  void Destroyed();
  Control* ControlOf(HWND window) const;

  Dialog& dialog_;
  HWND window_ = nullptr;
  std::map<HWND, Control*> controls_;
  bool initialised_ = false;
  // A failure of the program's code while the system ran the window: the dialog is ended and
  // the failure goes on from Run, since it must not cross the system's frames.
  std::exception_ptr failure_;
  bool focusChosen_ = false;  // the initialisation put the focus on a control itself
  bool ended_ = false;
  bool modeless_ = false;
  HWND disabledOwner_ = nullptr;
  int lastFocusId_ = 0;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
};

}  // namespace platform::ui
