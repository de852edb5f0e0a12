// m6check PROGRAM: folds the lone tool-change blocks of an NC program into their rapid-move
// blocks and writes the result beside it as PROGRAM.tap. No user interface; the exit code is
// always 0. A reason goes to standard error only when the program cannot be read or the result
// cannot be written, and then nothing is written.
#include <exception>
#include <iostream>
#include <string>

#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/line_list.h"
#include "tool_change_fold.h"

namespace {

void CheckToolChanges(const std::string& path) {
  // A folder (or FIFO, device) is there but cannot be read as a program: it gets the reason.
  if (!platform::FileExists(path) && !platform::DirectoryExists(path)) return;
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
    if (argc > 1) CheckToolChanges(argv[1]);
  } catch (const std::exception& failure) {
    // Out of memory on a huge program, for one: the run still ends regularly.
    std::cerr << "m6check: " << failure.what() << '\n';
  }
  return 0;
}
