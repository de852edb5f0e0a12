#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/api.h"

// The process-wide headless desktop: what a person would have seen (message boxes, dialogs)
// and what they will do next (queued user events). Hosts and tests fill and read it.
namespace platform {

struct PLATFORM_API ShownMessage {
  std::string text;
  std::string caption;
};

// One user action, addressed to a control of the dialog that is open when it is taken.
struct PLATFORM_API UserEvent {
  // "select" (entry by text), "select-index", "click", "click-cell" (list view), "type"
  // (text into an edit field), "enter", "escape", "close", "snapshot".
  std::string kind;
  int control = 0;      // control id, 0 where the kind needs none
  std::string text;     // entry text where selecting by text, typed text
  int index = -1;       // entry, row or item index where selecting by position
  int column = 0;       // list-view column for cell clicks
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
