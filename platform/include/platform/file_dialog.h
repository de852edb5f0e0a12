#pragma once
#include <string>

#include "platform/api.h"

namespace platform {

// The open-file dialog. Here it is a console exchange: Execute writes the title to standard
// error and reads one line from standard input as the chosen file; a relative answer is taken
// from the current folder and becomes a full path, as a dialog returns it. End of input is a
// cancel, and so is an empty answer: Execute returns false and the file name stays as it was.
class PLATFORM_API OpenFileDialog {
 public:
  std::string title;
  // Description and pattern pairs joined by "|", as "Wire lists (*.lst)|*.lst".
  std::string filter;
  std::string fileName;

  bool Execute();
};

}  // namespace platform
