/*
 * Answers --help by printing the usage text and --version by printing the name and version,
 * looking only at the first argument. It returns true when it printed, so the caller can stop
 * there.
 */
#include "platform/program_info.h"

#include <cstdio>
#include <string>

#include "wire_version.h"

namespace platform {

const char* ProgramVersion() { return kWireVersion; }

bool AnswerProgramInfo(int argc, char** argv, std::string_view name, std::string_view usage) {
  if (argc < 2) return false;
  const std::string_view first = argv[1];
  if (first == "--help") {
    std::fwrite(usage.data(), 1, usage.size(), stdout);
  } else if (first == "--version") {
    std::printf("%.*s %s\n", static_cast<int>(name.size()), name.data(), kWireVersion);
  } else {
    return false;
  }
  std::fflush(stdout);
  return true;
}

}  // namespace platform
