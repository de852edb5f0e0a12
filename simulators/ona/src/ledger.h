#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

// Counts what the stand-in library hands out and what comes back to TA_Free, so a test can
// show that every answer is freed exactly once. A pointer that is not outstanding (freed twice,
// or never handed out) is counted and left alone rather than freed.
namespace onasim {

class Ledger {
 public:
  ~Ledger();
  char* HandOut(const std::string& text);
  void Free(char* text);
  void CountCall(const char* exportName);
  // {"handed_out": N, "freed": N, "bad_frees": N, "still_held": N, "calls": {"TA_...": N}}
  std::string Report() const;

 private:
  std::uint64_t handedOut_ = 0;
  std::uint64_t freed_ = 0;
  std::uint64_t badFrees_ = 0;
  std::unordered_set<char*> outstanding_;
  std::map<std::string, std::uint64_t> calls_;
};

// The library's one ledger. When the library unloads it writes its report to the file named by
// the environment variable ONA_SIMULATOR_COUNTS, if that is set.
Ledger& TheLedger();

}  // namespace onasim
