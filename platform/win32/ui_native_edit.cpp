// An edit field of a shown dialog.
#include "ui_native_controls.h"

namespace platform::ui {

void NativeEdit::SetReadOnly(bool readOnly) {
  // Before a window is attached, or once window_ is null again, the flag lives in the base Edit
  // object.
  if (!window_) return Edit::SetReadOnly(readOnly);
  Send(EM_SETREADONLY, readOnly ? TRUE : FALSE);
}

bool NativeEdit::IsReadOnly() const {
  if (!window_) return Edit::IsReadOnly();
  return (GetWindowLongPtrA(window_, GWL_STYLE) & ES_READONLY) != 0;
}

// State is read through the old target before window_ changes, then written through the new one.
void NativeEdit::MoveTo(HWND to) {
  const Common common = ReadCommon();
  const bool readOnly = IsReadOnly();
  window_ = to;
  SetReadOnly(readOnly);
  WriteCommon(common);
}

}  // namespace platform::ui
