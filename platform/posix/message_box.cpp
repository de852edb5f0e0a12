/*
 * Records each message on the shared desktop for hosts and tests, and echoes the text to stderr
 * when echoMessages is set.
 */
#include "platform/message_box.h"

#include <cstdio>

#include "platform/desktop.h"

namespace platform {

void ShowMessageBox(const std::string& text, const std::string& caption) {
  Desktop& desktop = TheDesktop();
  desktop.messages.push_back({text, caption});
  if (desktop.echoMessages) std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace platform
