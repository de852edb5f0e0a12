/*
 * Builds the fixed column list of table [Standard] once, in a function-local static filled by a
 * lambda: thirteen named columns, then the per-cut columns made by CutColumn, thirty-seven in all.
 */
#include "fanuc_columns.h"

namespace robotech {

const std::vector<FanucColumn>& FanucColumns() {
  static const std::vector<FanucColumn> columns = [] {
    std::vector<FanucColumn> list = {
        {"Series", false},       {"MaterialName", false}, {"WireDiameter", true}, {"Height", true},
        {"KombHeight", false},   {"Nozzle", false},       {"Condition", false},   {"NumberOfCuts", true},
        {"PunchOrDie", false},   {"AverageSpeed", true},  {"FindRA", false},      {"Precision", false},
        {"Version", false},
    };
    // The per-cut columns come in this order: all registrations, then offsets, then feed rates.
    for (const char* stem : {"RegistrationOfCut", "OffsetCut", "FeedRateCut"})
      for (int cut = 1; cut <= 8; ++cut) list.push_back({CutColumn(stem, cut), false});
    return list;
  }();
  return columns;
}

std::string CutColumn(const char* stem, int cut) { return stem + std::to_string(cut); }

}  // namespace robotech
