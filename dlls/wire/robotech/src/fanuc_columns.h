#pragma once
#include <string>
#include <vector>

// The columns of table [Standard] of the Fanuc technology database that the plug-in reads.
namespace robotech {

struct FanucColumn {
  std::string name;
  bool number;  // compared without quotes; the others are texts
};

// Series to Version, then RegistrationOfCut1..8, OffsetCut1..8 and FeedRateCut1..8.
const std::vector<FanucColumn>& FanucColumns();
// "RegistrationOfCut" 3 -> "RegistrationOfCut3".
std::string CutColumn(const char* stem, int cut);

}  // namespace robotech
