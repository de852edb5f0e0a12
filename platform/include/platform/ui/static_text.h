#pragma once
#include "platform/ui/control.h"
#include "platform/api.h"

namespace platform::ui {

// Labels, frames, group boxes and pictures. A picture shows a bitmap resource, kept here as
// its resource id (0: none).
class PLATFORM_API StaticText : public Control {
 public:
  explicit StaticText(ControlTemplate design) : Control(std::move(design)) {}
  virtual void SetBitmap(int resourceId) { bitmap_ = resourceId; }
  int GetBitmap() const { return bitmap_; }

 private:
  int bitmap_ = 0;
};

}  // namespace platform::ui
