#pragma once
#include <string>

namespace platform {

// The system's text for a Win32 error code, without the line break it ends with.
std::string SystemErrorText(unsigned long code);

}  // namespace platform
