// A test helper loaded into hostsim.exe by a script (`load dialog_driver`, `call drive_dialogs`):
// it plays the user events queued on the host's desktop into the process's real dialog windows
// as a person's actions, one event per tick of a timer that the dialog's own message loop runs.
// A tick comes only when the window has handled everything before it, so each action meets
// the state the previous one left. With WIRE_HEADLESS=1 it does nothing: the headless dialogs
// take the same events themselves, so one script drives both.
//
//   select ID TEXT, select-index ID N   the combo box takes the entry and notifies its dialog
//   click ID                           the button is clicked (BM_CLICK)
//   click-cell ID ROW COLUMN           the left mouse button goes down and up on the cell
//   type ID TEXT                       the control takes the focus, then the characters
//   enter, escape                      the key, at the focused control
//   close                              the close box
//   wait-query K                       the events after it wait until the active dialog's
//                                      progress bar stands at K or beyond
//   snapshot                           with WIRE_DIALOG_DRIVER_SIGNALS naming a folder: writes
//                                      "ready" there and goes on once "go" appears (a
//                                      screenshot is taken meanwhile; at most two minutes)
//
// Message boxes take no events: the driver acknowledges each as a person reading it would (the
// run records every message before it shows the box).
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/desktop.h"
#include "platform/environment.h"
#include "platform/export.h"

namespace {

constexpr UINT kTickMilliseconds = 100;
constexpr DWORD kLongestPause = 120000;

UINT_PTR timer = 0;
std::size_t messagesAcknowledged = 0;
bool paused = false;
DWORD pausedSince = 0;

// The dialog a person would act on: the enabled, visible dialog of this thread (a dialog that
// shows a message box over itself is disabled meanwhile).
HWND ActiveDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM result) -> BOOL {
        char name[16] = "";
        GetClassNameA(window, name, sizeof name);
        if (std::string(name) != "#32770" || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// A person can act only on a control that is there, shown and enabled.
HWND Usable(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control && IsWindowVisible(control) && IsWindowEnabled(control) ? control : nullptr;
}

std::string SignalFile(const char* name) {
  return platform::GetEnvironment("WIRE_DIALOG_DRIVER_SIGNALS").value_or("") + "\\" + name;
}

void Select(HWND dialog, const platform::UserEvent& event) {
  HWND combo = Usable(dialog, event.control);
  if (!combo) return;
  const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  int index = -1;
  if (event.kind == platform::EventKind::SelectIndex) {
    index = event.index;
  } else if (event.text.empty()) {
    for (int i = 0; i < count && index < 0; ++i)
      if (SendMessageA(combo, CB_GETLBTEXTLEN, i, 0) == 0) index = i;
  } else {
    index = static_cast<int>(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(event.text.c_str())));
  }
  if (index < 0 || index >= count) return;
  SetFocus(combo);
  SendMessageA(combo, CB_SETCURSEL, index, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(event.control, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// The middle of the cell, or a point below the last row for a row past the end.
POINT CellPoint(HWND list, int row, int column) {
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  const int shown = row < count ? row : count - 1;
  RECT cell{};
  if (shown >= 0) {
    SendMessageA(list, LVM_ENSUREVISIBLE, shown, FALSE);
    cell.top = column;
    cell.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
    SendMessageA(list, LVM_GETSUBITEMRECT, shown, reinterpret_cast<LPARAM>(&cell));
  } else {
    GetClientRect(list, &cell);
    cell.top = cell.bottom - 8;
  }
  POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  if (row >= count) at.y += shown >= 0 ? cell.bottom - cell.top : 0;
  return at;
}

void ClickCell(HWND dialog, const platform::UserEvent& event) {
  HWND list = Usable(dialog, event.control);
  if (!list) return;
  const POINT at = CellPoint(list, event.index, event.column);
  PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

void Type(HWND dialog, const platform::UserEvent& event) {
  HWND control = Usable(dialog, event.control);
  if (!control) return;
  SetFocus(control);
  HWND focus = GetFocus();  // an editable combo box hands it to its edit field
  for (unsigned char c : event.text) PostMessageA(focus, WM_CHAR, c, 1);
}

void PressKey(HWND dialog, WPARAM key) {
  HWND focus = GetFocus();
  HWND target = focus && (focus == dialog || IsChild(dialog, focus)) ? focus : dialog;
  PostMessageA(target, WM_KEYDOWN, key, 1);
  PostMessageA(target, WM_KEYUP, key, 0xC0000001);
}

void Pause() {
  if (!platform::GetEnvironment("WIRE_DIALOG_DRIVER_SIGNALS")) return;
  HANDLE ready = CreateFileA(SignalFile("ready").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
  paused = true;
  pausedSince = GetTickCount();
}

bool StillPaused() {
  if (!paused) return false;
  if (GetFileAttributesA(SignalFile("go").c_str()) != INVALID_FILE_ATTRIBUTES ||
      GetTickCount() - pausedSince > kLongestPause)
    paused = false;
  return paused;
}

// The position of the dialog's progress bar; -1 without one.
long ProgressOf(HWND dialog) {
  HWND bar = FindWindowExA(dialog, nullptr, "msctls_progress32", nullptr);
  return bar ? static_cast<long>(SendMessageA(bar, PBM_GETPOS, 0, 0)) : -1;
}

void Play(HWND dialog, const platform::UserEvent& event) {
  using platform::EventKind;
  switch (event.kind) {
    case EventKind::Select:
    case EventKind::SelectIndex: return Select(dialog, event);
    case EventKind::Click:
      if (HWND button = Usable(dialog, event.control)) SendMessageA(button, BM_CLICK, 0, 0);
      return;
    case EventKind::ClickCell: return ClickCell(dialog, event);
    case EventKind::Type: return Type(dialog, event);
    case EventKind::Enter: return PressKey(dialog, VK_RETURN);
    case EventKind::Escape: return PressKey(dialog, VK_ESCAPE);
    case EventKind::Close: PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); return;
    case EventKind::Snapshot: Pause(); return;
    case EventKind::WaitQuery: return;  // taken by the timer before it plays an event
  }
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (StillPaused()) return;
  HWND dialog = ActiveDialog();
  if (!dialog) return;
  platform::Desktop& desktop = platform::TheDesktop();
  // A message box shown with the thread's other windows disabled is the only dialog one can act on.
  if (desktop.messages.size() > messagesAcknowledged) {
    ++messagesAcknowledged;
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return;
  }
  if (!desktop.events.empty() && desktop.events.front().kind == platform::EventKind::WaitQuery) {
    if (ProgressOf(dialog) >= desktop.events.front().index) desktop.events.pop_front();
    return;
  }
  // Without events the timer goes on: message boxes may still come.
  std::optional<platform::UserEvent> event = desktop.NextEvent();
  if (!event) return;
  Play(dialog, *event);
}

}  // namespace

WIRE_EXPORT void drive_dialogs() {
  if (platform::GetEnvironment("WIRE_HEADLESS").value_or("") == "1" || timer) return;
  messagesAcknowledged = platform::TheDesktop().messages.size();
  timer = SetTimer(nullptr, 0, kTickMilliseconds, &Tick);
}
