/*
 * Prints the title to stderr, reads one line from stdin and drops a trailing carriage return. A
 * nonempty answer becomes an absolute path.
 */
#include "console_file_dialog.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/files.h"

namespace platform {

bool AskFileOnConsole(const std::string& title, std::string* fileName) {
  std::fprintf(stderr, "%s\n", title.c_str());
  std::fflush(stderr);
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  if (!answer.empty() && answer.back() == '\r') answer.pop_back();
  if (answer.empty()) return false;
  std::error_code failed;
  const std::filesystem::path full = std::filesystem::absolute(NativePath(answer), failed);
  *fileName = failed ? answer : full.string();
  return true;
}

}  // namespace platform
