#pragma once
#include "platform/ui/dialog_template.h"

namespace axtech {

// Dialog resource 2000 as a table.
const platform::ui::DialogTemplate& OnaDialogTemplate();

}  // namespace axtech
