#pragma once
#include <string_view>

#include "platform/api.h"

// What every program answers before it does anything: --help and --version.
namespace platform {

// Answers a first argument "--help" with the usage on standard output and "--version" with
// "NAME VERSION". True when answered: the program then ends with exit code 0 and touches nothing.
PLATFORM_API bool AnswerProgramInfo(int argc, char** argv, std::string_view name, std::string_view usage);
// The version of this build.
PLATFORM_API const char* ProgramVersion();

}  // namespace platform
