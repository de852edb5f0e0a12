/*
 * Asks the user for an existing file to open, on the console when Headless() holds, otherwise
 * through the system's open dialog; on success fileName holds the chosen path and true is
 * returned, and a cancelled dialog returns false.
 */
#include "platform/file_dialog.h"

#include <windows.h>
#include <commdlg.h>

#include "../src/console_file_dialog.h"
#include "headless.h"

namespace platform {

bool OpenFileDialog::Execute() {
  if (Headless()) return AskFileOnConsole(title, &fileName);
  // "Text (*.txt)|*.txt" becomes the system's list of zero-terminated texts.
  std::string filters = filter;
  for (char& c : filters)
    if (c == '|') c = '\0';
  // Each '|' is now a terminator; the two extra zeros end the last text and the list.
  filters.append(2, '\0');
  char chosen[MAX_PATH] = "";
  fileName.copy(chosen, sizeof chosen - 1);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFilter = filter.empty() ? nullptr : filters.c_str();
  dialog.lpstrFile = chosen;
  dialog.nMaxFile = sizeof chosen;
  dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&dialog)) return false;
  fileName = chosen;
  return true;
}

}  // namespace platform
