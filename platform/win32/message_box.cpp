#include "platform/message_box.h"

#include <windows.h>

#include <cstdio>

#include "headless.h"
#include "platform/desktop.h"

namespace platform {

// Every message is recorded on the desktop, so a host can report it; a person sees a real
// message box unless the process runs headless.
void ShowMessageBox(const std::string& text, const std::string& caption) {
  Desktop& desktop = TheDesktop();
  desktop.messages.push_back({text, caption});
  if (Headless()) {
    if (desktop.echoMessages) std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), MB_OK | MB_TASKMODAL);
}

}  // namespace platform
