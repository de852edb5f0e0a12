// hostsim's script parser on any script: every word of a parsed line, written back in double
// quotes with its quote and backslash escaped, parses to the same words; a line parses alone as
// it does within the script; an unbalanced quote is reported with its line.
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "script.h"

namespace {

std::string Quoted(const std::string& word) {
  std::string text = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text + "\"";
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += "<" + word + ">";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<hostsim::ScriptLine> lines;
  std::string error;
  const bool parsed = hostsim::ParseScript(text, "fuzz.hsim", &lines, &error);
  if (!parsed) {
    FUZZ_CHECK(error.starts_with("fuzz.hsim:") && error.find("unbalanced") != std::string::npos, error);
    return 0;
  }
  FUZZ_CHECK(error.empty(), "error after a successful parse: " + error);
  std::istringstream source(text);
  std::string line;
  std::size_t at = 0;
  for (int number = 1; std::getline(source, line); ++number) {
    std::vector<hostsim::ScriptLine> alone;
    FUZZ_CHECK(hostsim::ParseScript(line, "fuzz.hsim", &alone, &error), "a line fails alone: " + error);
    if (alone.empty()) continue;
    FUZZ_CHECK(at < lines.size() && lines[at].words == alone[0].words, "line parses otherwise alone");
    FUZZ_CHECK(lines[at].origin == "fuzz.hsim:" + std::to_string(number), "origin " + lines[at].origin);
    std::string written;
    for (const std::string& word : lines[at].words) written += Quoted(word) + " ";
    std::vector<hostsim::ScriptLine> again;
    FUZZ_CHECK(hostsim::ParseScript(written, "again", &again, &error) && again.size() == 1 &&
                   again[0].words == lines[at].words,
               "quoted words read back otherwise: " + Joined(lines[at].words));
    ++at;
  }
  FUZZ_CHECK(at == lines.size(), "more lines than the text holds");
  return 0;
}
