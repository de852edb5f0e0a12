#pragma once
#include <string>
#include <vector>

namespace hostsim {

// One line of a script, split into words ("double quotes" group words; \" and \\ escape inside).
struct ScriptLine {
  std::string origin;  // "file:line" for error messages
  std::vector<std::string> words;
};

// Splits a script text into lines of words; false with a message on unbalanced quotes, and then
// *lines holds the lines before the bad one.
bool ParseScript(const std::string& text, const std::string& name, std::vector<ScriptLine>* lines,
                 std::string* error);

}  // namespace hostsim
