#pragma once
#include <array>
#include <string>

// The four text lines a chosen technology is handed to the host with.
namespace robotech {

inline constexpr int kCutColumns = 8;

struct HandOverValues {
  std::string height, wire, precision, speed, ra;
  int materialNumber = 0;
  std::string nozzle;
  int seriesIndex = 0, punchOrDieIndex = -1, qualityIndex = -1;
  std::string condition, range;
  int cuts = 0;  // cut values taken from the rows below; "0" for the cuts after it
  std::array<std::string, kCutColumns> registrations, offsets, feedRates;
};

struct HandOverLines {
  std::string technology;  // line 1
  std::string offsets;
  std::string registrations;
  std::string feedRates;
};

// Each line as the host's 1024-byte buffer holds it: longer lines are cut at 1023 characters.
HandOverLines FormatHandOver(const HandOverValues& values);

// OK: 1 at position 1, the number of cuts at 2 and the four lines at 3 to 6 of the data block.
void WriteHandOver(int blockId, const HandOverValues& values);

}  // namespace robotech
