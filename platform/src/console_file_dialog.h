#pragma once
#include <string>

namespace platform {

// The open-file dialog as a console exchange: the title goes to standard error, one line of
// standard input is the chosen file, made a full path from the current folder. End of input or
// an empty answer is a cancel: false, and the file name stays as it was.
bool AskFileOnConsole(const std::string& title, std::string* fileName);

}  // namespace platform
