#pragma once
#include "platform/desktop.h"

namespace testsupport {

// The headless desktop emptied and quiet (no message echoed to standard error) for as long as
// the object lives; emptied again and its echo put back when it goes, so that no test sees
// another's messages or queued events.
class DesktopScope {
 public:
  DesktopScope() : echoBefore_(Desktop().echoMessages) {
    Desktop().Clear();
    Desktop().echoMessages = false;
  }
  ~DesktopScope() {
    Desktop().Clear();
    Desktop().echoMessages = echoBefore_;
  }
  DesktopScope(const DesktopScope&) = delete;
  DesktopScope& operator=(const DesktopScope&) = delete;

  static platform::Desktop& Desktop() { return platform::TheDesktop(); }

 private:
  bool echoBefore_;
};

}  // namespace testsupport
