#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/user_event.h"

// The process-wide headless desktop: what a person would have seen (message boxes, dialogs)
// and what they will do next (queued user events). Hosts and tests fill and read it.
namespace platform {

struct PLATFORM_API ShownMessage {
  std::string text;
  std::string caption;
};

struct PLATFORM_API ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class PLATFORM_API Desktop {
 public:
  std::vector<ShownMessage> messages;
  std::deque<UserEvent> events;
  // Snapshots of dialogs as JSON texts, in the order the dialogs closed.
  std::vector<std::string> dialogSnapshots;
  // Screen rectangles of host windows by handle, so a dialog can place itself over one.
  std::map<const void*, ScreenRect> windows;
  // Whether shown messages are also written to standard error.
  bool echoMessages = true;

  std::optional<UserEvent> NextEvent();
  void Clear();
};

PLATFORM_API Desktop& TheDesktop();

}  // namespace platform
