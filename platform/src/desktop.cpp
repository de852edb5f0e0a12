/*
 * Hands queued user events out first in, first out, and empties everything the desktop keeps.
 */
#include "platform/desktop.h"

namespace platform {

std::optional<UserEvent> Desktop::NextEvent() {
  if (events.empty()) return std::nullopt;
  UserEvent event = events.front();
  events.pop_front();
  return event;
}

void Desktop::Clear() {
  messages.clear();
  events.clear();
  dialogSnapshots.clear();
  windows.clear();
}

}  // namespace platform
