/*
 * Helpers shared by the native controls: the handle of the module holding this code, reading a
 * window's text, and Send, which passes each message to the bound window inside a ProgramCall.
 */
#include "ui_native_controls.h"

namespace platform::ui {

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  // Passing this function's own address gives the module containing this code, which may be a DLL
  // rather than the process's executable. UNCHANGED_REFCOUNT means no matching free is needed.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ThisModule), &module);
  return module;
}

std::string WindowTextOf(HWND window) {
  // The length is one short of the buffer needed for the terminator. The text is then cut to the
  // count GetWindowTextA actually copied.
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

LRESULT NativeControl::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  // The ProgramCall stays in scope for the whole SendMessageA, including any notifications the
  // control sends back during it.
  ProgramCall call;
  return SendMessageA(window_, message, wParam, lParam);
}

}  // namespace platform::ui
