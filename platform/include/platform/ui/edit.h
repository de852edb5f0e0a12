#pragma once
#include "platform/ui/control.h"
#include "platform/api.h"

namespace platform::ui {

// A one-line edit field. Read-only fields show what the program writes; the user cannot type.
class PLATFORM_API Edit : public Control {
 public:
  explicit Edit(ControlTemplate design) : Control(std::move(design)), readOnly_(HasStyle(kReadOnly)) {}
  virtual void SetReadOnly(bool readOnly = true) { readOnly_ = readOnly; }
  virtual bool IsReadOnly() const { return readOnly_; }

 private:
  bool readOnly_;
};

}  // namespace platform::ui
