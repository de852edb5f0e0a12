#pragma once
#include "platform/ui/control.h"
#include "platform/api.h"

namespace platform::ui {

inline constexpr int kUnchecked = 0;
inline constexpr int kChecked = 1;
inline constexpr int kIndeterminate = 2;
// Button style value that draws a check box or radio button like a push button.
inline constexpr unsigned kPushLikeStyle = 0x1000;

// Push buttons, check boxes and radio buttons. A user's click on a check box toggles it and on
// a radio button checks it and unchecks the rest of its group (the dialog does that part).
class PLATFORM_API Button : public Control {
 public:
  explicit Button(ControlTemplate design) : Control(std::move(design)) {}

  bool IsDefault() const { return HasStyle(kDefaultButton); }
  virtual void SetCheck(int state) { check_ = state; }
  virtual int GetCheck() const { return check_; }
  // Shown pressed in (a push button held down), independent of the check state.
  virtual void SetState(bool pushed) { pushed_ = pushed; }
  virtual bool GetState() const { return pushed_; }
  virtual void SetButtonStyle(unsigned style) { buttonStyle_ = style; }
  unsigned GetButtonStyle() const { return buttonStyle_; }

 private:
  int check_ = kUnchecked;
  bool pushed_ = false;
  unsigned buttonStyle_ = 0;
};

}  // namespace platform::ui
