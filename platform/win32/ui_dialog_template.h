#pragma once
#include <vector>

#include "platform/ui/dialog_template.h"
#include "ui_windows.h"

namespace platform::ui {

// The system's window class and style of a control of the template.
const char* ControlClassName(ControlKind kind);
DWORD ControlStyle(const ControlTemplate& design);

// The template as the system's in-memory extended dialog template (DLGTEMPLATEEX and one
// DLGITEMTEMPLATEEX per control, in dialog units as given), for DialogBoxIndirectParam.
std::vector<WORD> BuildDialogTemplate(const DialogTemplate& design);

}  // namespace platform::ui
