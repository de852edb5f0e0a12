#pragma once
// The system headers for the real dialogs, without the macros that would rename calls of our
// own (SetWindowText, GetDlgItemText, ... are methods of the dialogs and controls).
#include <windows.h>
#include <commctrl.h>
#undef SetWindowText
#undef GetWindowText
#undef SetDlgItemText
#undef GetDlgItemText

#include <string>

namespace platform::ui {

// The module that holds this copy of the platform layer: the plug-in or program whose
// resources (icons, bitmaps) its dialogs show.
HINSTANCE ThisModule();

// A window's text, through the ANSI call.
std::string WindowTextOf(HWND window);

// Marks the program's own calls on a control while they run. What the system notifies during
// them is not the user's doing, so the dialog does not pass it on: program calls never run
// handlers, as in the headless dialogs.
class ProgramCall {
 public:
  ProgramCall() { ++depth_; }
  ~ProgramCall() { --depth_; }
  ProgramCall(const ProgramCall&) = delete;
  ProgramCall& operator=(const ProgramCall&) = delete;
  static bool Running() { return depth_ > 0; }

 private:
  static inline thread_local int depth_ = 0;
};

}  // namespace platform::ui
