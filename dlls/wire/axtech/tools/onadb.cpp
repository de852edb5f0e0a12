// onadb: creates an empty ONA technology database (table Technology and its indexes).
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/db/db_exception.h"
#include "platform/files.h"
#include "platform/program_info.h"
#include "technology_schema.h"

namespace {

constexpr const char* kUsage =
    "usage: onadb [--replace] FILE\n"
    "  Creates an empty ONA technology database at FILE, with the folders above it that are\n"
    "  missing. An existing FILE is kept unless --replace is given.\n"
    "  --help     this text\n"
    "  --version  the version\n";

}  // namespace

int main(int argc, char** argv) {
  // --help and --version are answered first and end the program with 0.
  if (platform::AnswerProgramInfo(argc, argv, "onadb", kUsage)) return 0;
  bool replace = false;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--replace") == 0) {
      replace = true;
    } else if (argv[i][0] == '-' || !file.empty()) {
      std::fputs(kUsage, stderr);
      return 2;
    } else {
      file = argv[i];
    }
  }
  if (file.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  // Per the usage text, an existing file is kept unless --replace is given, and missing folders
  // are created.
  if (!platform::PrepareNewFileTarget(file, replace, &error)) {
    std::fprintf(stderr, "onadb: %s\n", error.c_str());
    return 2;
  }
  try {
    axtech::CreateTechnologyDatabase(file);
  } catch (const platform::db::DbException& e) {
    std::fprintf(stderr, "onadb: %s\n", e.what());
    return 2;
  }
  return 0;
}
