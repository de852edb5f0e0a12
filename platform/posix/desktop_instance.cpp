#include "platform/desktop.h"

namespace platform {

// One desktop for the process: the platform library is shared by the host and every plug-in.
Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

}  // namespace platform
