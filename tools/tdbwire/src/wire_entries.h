#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "run_context.h"

namespace tdbwire {

// One wire entry of a TDB file. Name2 "$" means the entry has no second wire.
struct TVuskDraht {
  double Diameter1 = 0;
  double Diameter2 = 0;
  std::string Name1;
  std::string Name2;
};

// The wire entries of a TDB file in the order of their first occurrence, without repeats.
class WireEntries {
 public:
  // Records the entry unless one with equal diameters and names (case-sensitive) is recorded;
  // returns the index of the new or the equal entry.
  std::size_t Draht_Add(RunContext& run, const TVuskDraht& entry);
  const std::vector<TVuskDraht>& Entries() const { return entries_; }
  std::size_t Count() const { return entries_.size(); }

 private:
  std::vector<TVuskDraht> entries_;
  // Entry by its four values, so a large file is not searched from the start for every entry.
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace tdbwire
