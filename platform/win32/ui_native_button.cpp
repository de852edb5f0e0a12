// A push button, check box or radio button of a shown dialog.
#include "ui_native_controls.h"

namespace platform::ui {

void NativeButton::SetCheck(int state) {
  if (!window_) return Button::SetCheck(state);
  Send(BM_SETCHECK, static_cast<WPARAM>(state));
}

int NativeButton::GetCheck() const {
  if (!window_) return Button::GetCheck();
  return static_cast<int>(Send(BM_GETCHECK));
}

void NativeButton::SetState(bool pushed) {
  if (!window_) return Button::SetState(pushed);
  Send(BM_SETSTATE, pushed ? TRUE : FALSE);
}

bool NativeButton::GetState() const {
  if (!window_) return Button::GetState();
  return (Send(BM_GETSTATE) & BST_PUSHED) != 0;
}

void NativeButton::SetButtonStyle(unsigned style) {
  // The object keeps the style the program asked for; the system takes what it can of it.
  Button::SetButtonStyle(style);
  if (window_) Send(BM_SETSTYLE, style, TRUE);
}

void NativeButton::MoveTo(HWND to) {
  const Common common = ReadCommon();
  const int check = GetCheck();
  const bool pushed = GetState();
  window_ = to;
  SetCheck(check);
  SetState(pushed);
  // The template made the window in the button's own style; only a style the program set
  // since is carried over.
  if (to && GetButtonStyle() != 0) Send(BM_SETSTYLE, GetButtonStyle(), TRUE);
  WriteCommon(common);
}

}  // namespace platform::ui
