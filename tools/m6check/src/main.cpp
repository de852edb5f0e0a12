// m6check PROGRAM: folds the lone tool-change blocks of an NC program into their rapid-move
// blocks and writes the result beside it as PROGRAM.tap. No user interface; the exit code is
// always 0. A program that is missing or cannot be read, or a result that cannot be written,
// gets one line with the file and the reason on standard error, and then nothing is written.
#include <exception>
#include <iostream>
#include <string>

#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/line_list.h"
#include "platform/program_info.h"
#include "tool_change_fold.h"

namespace {

constexpr const char* kUsage =
    "usage: m6check PROGRAM\n"
    "  Folds every block that holds nothing but the tool change M06 into the rapid-move block\n"
    "  (G00) before it and writes the result beside PROGRAM with the extension .tap.\n"
    "  --help     this text\n"
    "  --version  the version\n";

void CheckToolChanges(const std::string& path) {
  // A folder (or FIFO, device) is there but cannot be read as a program: it gets its reason.
  if (!platform::FileExists(path) && !platform::DirectoryExists(path)) {
    std::cerr << "m6check: " << path << ": no such file, nothing written\n";
    return;
  }
  platform::LineList lines;
  std::string error;
  if (!lines.LoadFromFile(path, &error)) {
    std::cerr << "m6check: " << error << '\n';
    return;
  }
  FoldLoneToolChanges(lines);
  if (!lines.SaveToFile(platform::ChangeFileExtension(path, ".tap"), &error))
    std::cerr << "m6check: " << error << '\n';
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    if (platform::AnswerProgramInfo(argc, argv, "m6check", kUsage)) return 0;
    if (argc < 2) {
      std::cerr << kUsage;
      return 0;
    }
    CheckToolChanges(argv[1]);
  } catch (const std::exception& failure) {
    // Out of memory on a huge program, for one: the run still ends regularly.
    std::cerr << "m6check: " << failure.what() << '\n';
  }
  return 0;
}
