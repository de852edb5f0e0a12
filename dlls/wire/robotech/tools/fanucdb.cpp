// fanucdb: builds a Fanuc technology database (table [Standard]) from a comma-separated table.
#include <iostream>
#include <string>
#include <vector>

#include "fanuc_database_builder.h"
#include "platform/files.h"
#include "platform/program_info.h"

namespace {

// Printed to stderr for any argument error, which exits with 2.
constexpr const char* kUsage =
    "usage: fanucdb [--replace] SOURCE.csv TARGET.mdb\n"
    "  Builds the Fanuc technology database TARGET from the table in SOURCE (columns separated\n"
    "  by ',', or by ';' with decimal commas), with the folders above TARGET that are missing.\n"
    "  An existing TARGET is kept unless --replace is given.\n"
    "  --help     this text\n"
    "  --version  the version\n";

}  // namespace

int main(int argc, char** argv) {
  // --help and --version are answered before the other arguments are parsed, and the program ends
  // with 0.
  if (platform::AnswerProgramInfo(argc, argv, "fanucdb", kUsage)) return 0;
  bool replace = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--replace") {
      replace = true;
    } else if (argument.rfind("-", 0) == 0) {
      std::cerr << kUsage;
      return 2;
    } else {
      files.push_back(argument);
    }
  }
  // Exactly two names are needed: the source first, then the target.
  if (files.size() != 2) {
    std::cerr << kUsage;
    return 2;
  }
  std::string error;
  // The target is prepared first, so an existing file without --replace stops the run before any
  // build. Either step's error is printed with the program name, and both exit with 2.
  if (!platform::PrepareNewFileTarget(files[1], replace, &error) ||
      !robotech::BuildFanucDatabase(files[0], files[1], &error)) {
    std::cerr << "fanucdb: " << error << "\n";
    return 2;
  }
  return 0;
}
