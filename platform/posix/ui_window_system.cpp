#include "../src/ui_window_system.h"

namespace platform::ui {

// Dialogs on this system are headless: hosts and tests drive them through the desktop.
WindowSystem* RealWindows() { return nullptr; }

}  // namespace platform::ui
