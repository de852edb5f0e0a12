#pragma once
#include <string>
#include <utility>

#include "platform/ui/dialog_template.h"
#include "platform/api.h"

namespace platform::ui {

// A control of a dialog: id, kind, text, enabled and visible state. The typed controls
// (ComboBox, ListView, Button, Edit, StaticText) add their own behaviour. Their calls are
// virtual, so that a window system can hand them to real controls (ui_window_system.h).
class PLATFORM_API Control {
 public:
  explicit Control(ControlTemplate design);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int GetDlgCtrlID() const { return design_.id; }
  ControlKind Kind() const { return design_.kind; }
  const ControlTemplate& Design() const { return design_; }
  bool HasStyle(unsigned style) const { return (design_.style & style) != 0; }

  virtual void SetWindowText(const std::string& text) { text_ = text; }
  virtual std::string GetWindowText() const { return text_; }
  virtual void EnableWindow(bool enable = true) { enabled_ = enable; }
  virtual bool IsWindowEnabled() const { return enabled_; }
  virtual void ShowWindow(bool show) { visible_ = show; }
  virtual bool IsWindowVisible() const { return visible_; }

 protected:
  std::string text_;

 private:
  ControlTemplate design_;
  bool enabled_;
  bool visible_;
};

// The name of a kind as snapshots show it ("combo-box", "list-view", ...).
PLATFORM_API const char* KindName(ControlKind kind);

}  // namespace platform::ui
