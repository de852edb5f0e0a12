/*
 * Helpers for the end-to-end tests. Run gives a text to a shell command through a fresh
 * TempFolder: the text is written to "in", and the shell redirects stdin from it and stdout and
 * stderr into "out" and "err". Those files are read back once std::system returns. Quote makes
 * each redirected path a single shell word.
 */
#include "support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace e2e {
namespace fs = std::filesystem;

// Wraps the argument in single quotes. Each inner quote becomes '\'' (close, escaped quote,
// reopen), so it's turns into 'it'\''s'.
std::string Quote(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Outcome Run(const std::string& commandLine, const std::string& input) {
  TempFolder scratch;
  WriteFile(scratch / "in", input);
  const std::string full = commandLine + " <" + Quote((scratch / "in").string()) + " >" +
                           Quote((scratch / "out").string()) + " 2>" + Quote((scratch / "err").string());
  const int status = std::system(full.c_str());
  Outcome outcome;
  // A run ended by a signal, not a normal exit, is reported as -1.
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = ReadFile(scratch / "out");
  outcome.err = ReadFile(scratch / "err");
  return outcome;
}

}  // namespace e2e
