// Dialogs show in the system's windows unless the process runs headless (WIRE_HEADLESS=1).
#include "../src/ui_window_system.h"

#include "headless.h"
#include "ui_native_controls.h"
#include "ui_shown_dialog.h"

namespace platform::ui {
namespace {

class SystemWindows final : public WindowSystem {
 public:
  std::unique_ptr<Control> MakeControl(const ControlTemplate& design) override {
    switch (design.kind) {
      case ControlKind::Edit: return std::make_unique<NativeEdit>(design);
      case ControlKind::ComboBox: return std::make_unique<NativeComboBox>(design);
      case ControlKind::ListView: return std::make_unique<NativeListView>(design);
      case ControlKind::PushButton:
      case ControlKind::CheckBox:
      case ControlKind::RadioButton: return std::make_unique<NativeButton>(design);
      case ControlKind::Static:
      case ControlKind::Frame:
      case ControlKind::GroupBox:
      case ControlKind::Picture: break;
    }
    return std::make_unique<NativeStatic>(design);
  }

  bool ShowModal(Dialog& dialog, std::string* reason) override {
    ShownDialog shown(dialog);
    return shown.Run(reason);
  }
};

}  // namespace

WindowSystem* RealWindows() {
  static SystemWindows windows;
  return Headless() ? nullptr : &windows;
}

}  // namespace platform::ui
