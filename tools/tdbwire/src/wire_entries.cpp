/*
 * Stores wire entries once each. Draht_Add turns an entry into a byte key of its two diameters and
 * names, and a hash map from key to vector position decides whether to append the entry or return
 * the earlier index.
 */
#include "wire_entries.h"

#include <cstring>

namespace tdbwire {
namespace {

// Equal keys exactly for entries that compare equal: 0 and -0 are one value.
std::string EntryKey(const TVuskDraht& entry) {
  std::string key;
  for (double diameter : {entry.Diameter1, entry.Diameter2}) {
    const double value = diameter == 0 ? 0.0 : diameter;
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
  }
  // The length of Name1 keeps the split between the names in the key: ab with c gives 2:abc, while
  // a with bc gives 1:abc.
  key += std::to_string(entry.Name1.size()) + ":" + entry.Name1 + entry.Name2;
  return key;
}

}  // namespace

std::size_t WireEntries::Draht_Add(RunContext& run, const TVuskDraht& entry) {
  if (run.Detailed()) {
    run.Log("264 Draht_Add");
    run.Log("   ==> 1-WIRE: " + entry.Name1 + "    2-WIRE: " + entry.Name2);
  }
  const auto [place, added] = index_.try_emplace(EntryKey(entry), entries_.size());
  if (added) entries_.push_back(entry);
  return place->second;
}

}  // namespace tdbwire
