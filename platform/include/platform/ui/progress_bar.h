#pragma once
#include "platform/ui/control.h"
#include "platform/api.h"

namespace platform::ui {

// A progress bar: a range and a position inside it. A position outside the range is held at
// its nearer end, as the system's bar does.
class PLATFORM_API ProgressBar : public Control {
 public:
  explicit ProgressBar(ControlTemplate design) : Control(std::move(design)) {}
  virtual void SetRange(long low, long high) {
    low_ = low;
    high_ = high < low ? low : high;
    SetPos(position_);
  }
  virtual void SetPos(long position) { position_ = position < low_ ? low_ : position > high_ ? high_ : position; }
  virtual long GetPos() const { return position_; }
  long GetRangeLow() const { return low_; }
  long GetRangeHigh() const { return high_; }

 protected:
  long low_ = 0;
  long high_ = 100;
  long position_ = 0;
};

}  // namespace platform::ui
