/*
 * Keeps a process-wide record of answer buffers. HandOut copies a text into a new buffer and
 * remembers it, Free releases only remembered buffers and counts any other pointer, and Report
 * prints the tallies as JSON. The destructor writes that report, then releases whatever callers
 * never freed.
 */
#include "ledger.h"

#include <cstdio>
#include <cstring>

#include "platform/environment.h"
#include "platform/files.h"

namespace onasim {

Ledger::~Ledger() {
  const auto path = platform::GetEnvironment("ONA_SIMULATOR_COUNTS");
  std::string error;
  if (path && !path->empty() && !platform::ReplaceFile(*path, Report() + "\n", &error))
    std::fprintf(stderr, "ona_simulator: %s\n", error.c_str());
  // The report was built before this loop, so still_held counts these buffers.
  for (char* text : outstanding_) delete[] text;
}

char* Ledger::HandOut(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  outstanding_.insert(copy);
  ++handedOut_;
  return copy;
}

void Ledger::Free(char* text) {
  // A null pointer, or one already freed, is not in the set, so it only raises bad_frees.
  if (outstanding_.erase(text) == 0) {
    ++badFrees_;
    return;
  }
  delete[] text;
  ++freed_;
}

void Ledger::CountCall(const char* exportName) { ++calls_[exportName]; }

std::string Ledger::Report() const {
  std::string report = "{\"handed_out\": " + std::to_string(handedOut_) + ", \"freed\": " + std::to_string(freed_) +
                       ", \"bad_frees\": " + std::to_string(badFrees_) +
                       ", \"still_held\": " + std::to_string(outstanding_.size()) + ", \"calls\": {";
  const char* separator = "";
  for (const auto& [name, count] : calls_) {
    report += separator + ("\"" + name + "\": " + std::to_string(count));
    separator = ", ";
  }
  return report + "}}";
}

Ledger& TheLedger() {
  static Ledger ledger;
  return ledger;
}

}  // namespace onasim
