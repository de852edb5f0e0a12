#pragma once
#include "platform/ui/dialog_template.h"

namespace robotech {

// Dialog resource 4002: the Fanuc technology selection with its five lists, radio groups,
// forty condition buttons, result fields and cut list.
platform::ui::DialogTemplate FanucDialogTemplate();

}  // namespace robotech
