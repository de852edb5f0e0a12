// A progress bar of a shown dialog: the system's bar, which holds its position in its range.
#include "ui_native_controls.h"

namespace platform::ui {

void NativeProgressBar::SetRange(long low, long high) {
  ProgressBar::SetRange(low, high);
  if (window_) Send(PBM_SETRANGE32, static_cast<WPARAM>(low_), static_cast<LPARAM>(high_));
}

void NativeProgressBar::SetPos(long position) {
  ProgressBar::SetPos(position);
  if (window_) Send(PBM_SETPOS, static_cast<WPARAM>(position_));
}

long NativeProgressBar::GetPos() const {
  if (!window_) return ProgressBar::GetPos();
  return static_cast<long>(Send(PBM_GETPOS));
}

void NativeProgressBar::MoveTo(HWND to) {
  const Common common = ReadCommon();
  const long position = GetPos();
  window_ = to;
  SetRange(low_, high_);
  SetPos(position);
  WriteCommon(common);
}

}  // namespace platform::ui
