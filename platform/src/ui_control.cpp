/*
 * Sets a control's starting text, enabled state and visible state from its template, and gives
 * each control kind a short name.
 */
#include "platform/ui/control.h"

namespace platform::ui {

// A control starts enabled unless it has the disabled style, and visible unless it has the hidden
// style.
Control::Control(ControlTemplate design)
    : text_(design.text),
      design_(std::move(design)),
      enabled_(!HasStyle(kDisabled)),
      visible_(!HasStyle(kHidden)) {}

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Static: return "static";
    case ControlKind::Frame: return "frame";
    case ControlKind::GroupBox: return "group-box";
    case ControlKind::Picture: return "picture";
    case ControlKind::Edit: return "edit";
    case ControlKind::ComboBox: return "combo-box";
    case ControlKind::PushButton: return "push-button";
    case ControlKind::CheckBox: return "check-box";
    case ControlKind::RadioButton: return "radio-button";
    case ControlKind::ListView: return "list-view";
    case ControlKind::ProgressBar: return "progress-bar";
  }
  // Reached only for a value outside the listed kinds.
  return "control";
}

}  // namespace platform::ui
