#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/temp_folder.h"

// Support for end-to-end tests: a temporary folder, file helpers and running a built program.
namespace e2e {

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

using testsupport::TempFolder;

// Runs a command line (arguments already quoted with Quote) with standard input from a text.
Outcome Run(const std::string& commandLine, const std::string& input = "");
std::string Quote(const std::string& argument);
// The blank-separated words of a text.
std::vector<std::string> Words(const std::string& text);
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace e2e
