// Dialogs show in the system's windows unless the process runs headless (WIRE_HEADLESS=1).
#include "../src/ui_window_system.h"

#include "headless.h"
#include "ui_native_controls.h"
#include "ui_shown_dialog.h"

namespace platform::ui {
namespace {

// A modeless dialog's window for as long as the dialog keeps it.
class ShownModeless final : public ModelessWindow {
 public:
  explicit ShownModeless(Dialog& dialog) : shown_(dialog) {}
  // Releasing the modeless window destroys it and gives the owner input again.
  ~ShownModeless() override { shown_.Close(); }
  ShownModeless(const ShownModeless&) = delete;
  ShownModeless& operator=(const ShownModeless&) = delete;
  bool Open(std::string* reason) { return shown_.Open(reason); }
  void Pump() override { shown_.Pump(); }

 private:
  // Owns the ShownDialog, which refers to the dialog it was made from.
  ShownDialog shown_;
};

class SystemWindows final : public WindowSystem {
 public:
  std::unique_ptr<Control> MakeControl(const ControlTemplate& design) override {
    // Each design becomes one of the six native control types.
    return MakeTypedControl<NativeEdit, NativeComboBox, NativeListView, NativeButton, NativeStatic,
                            NativeProgressBar>(design);
  }

  bool ShowModal(Dialog& dialog, std::string* reason) override {
    ShownDialog shown(dialog);
    return shown.Run(reason);
  }

  std::unique_ptr<ModelessWindow> ShowModeless(Dialog& dialog, std::string* reason) override {
    auto shown = std::make_unique<ShownModeless>(dialog);
    // On failure the object is deleted here, its destructor calls Close, and the caller gets
    // nullptr with the reason.
    if (!shown->Open(reason)) return nullptr;
    return shown;
  }

  std::optional<ScreenRect> RectOf(const void* window) override {
    const auto handle = static_cast<HWND>(const_cast<void*>(window));
    RECT rect{};
    // A null, dead or unreadable handle gives no rectangle rather than an empty one.
    if (!handle || !IsWindow(handle) || !GetWindowRect(handle, &rect)) return std::nullopt;
    return ScreenRect{rect.left, rect.top, rect.right, rect.bottom};
  }
};

}  // namespace

WindowSystem* RealWindows() {
  // One instance serves the process; in headless mode nullptr is returned, so no system window is
  // made through it.
  static SystemWindows windows;
  return Headless() ? nullptr : &windows;
}

}  // namespace platform::ui
