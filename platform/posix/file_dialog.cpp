/*
 * Answers the open-file dialog with the console question, filling fileName when one is given.
 */
#include "platform/file_dialog.h"

#include "../src/console_file_dialog.h"

namespace platform {

bool OpenFileDialog::Execute() { return AskFileOnConsole(title, &fileName); }

}  // namespace platform
