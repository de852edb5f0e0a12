#include "script.h"

#include <sstream>

namespace hostsim {

bool ParseScript(const std::string& text, const std::string& name, std::vector<ScriptLine>* lines,
                 std::string* error) {
  std::istringstream input(text);
  std::string line;
  int number = 0;
  while (std::getline(input, line)) {
    ++number;
    // The number counts every text line, even blank or comment-only ones that are dropped, so
    // "test:3" always names the third line of the text.
    ScriptLine parsed{name + ":" + std::to_string(number), {}};
    std::size_t i = 0;
    while (i < line.size()) {
      const char c = line[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
        continue;
      }
      if (c == '#') break;
      std::string word;
      if (c == '"') {
        ++i;
        bool closed = false;
        while (i < line.size()) {
          if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            word += line[i + 1];
            i += 2;
          } else if (line[i] == '"') {
            closed = true;
            ++i;
            break;
          } else {
            word += line[i++];
          }
        }
        if (!closed) {
          *error = parsed.origin + ": unbalanced double quote";
          return false;
        }
      } else {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
      }
      // A quoted "" still pushes an empty word, so `select 2003 ""` keeps its empty text argument.
      parsed.words.push_back(word);
    }
    if (!parsed.words.empty()) lines->push_back(std::move(parsed));
  }
  return true;
}

}  // namespace hostsim
