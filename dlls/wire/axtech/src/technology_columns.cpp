/*
 * Lays out the 181 column names and kinds of table Technology from two tables. The 21 leading
 * columns come once. The eight cut-group columns follow for each cut from 1 to 20, each with the
 * cut number appended, so every position agrees with the Position enum and with CutPosition.
 */
#include "technology_columns.h"

namespace axtech {

namespace {

using Kind = TechnologyColumns::Kind;

struct ColumnDefinition {
  const char* name;
  Kind kind;
};

constexpr ColumnDefinition kLeadingColumns[] = {
    {"UserTech", Kind::YesNo},        {"UserTechName", Kind::Text},      {"MaterialName", Kind::Text},
    {"MaterialKey", Kind::Number},    {"WireTypeName", Kind::Text},      {"WireTypeKey", Kind::Number},
    {"WireDiameter", Kind::Number},   {"Height", Kind::Number},          {"NumberOfCuts", Kind::Number},
    {"FindRA", Kind::Number},         {"Precision", Kind::Number},       {"AverageSpeed", Kind::Number},
    {"Pressure", Kind::Text},         {"Trim", Kind::Text},              {"TechnologyName", Kind::Text},
    {"MachineName", Kind::Text},      {"Version", Kind::Text},           {"PowerCutLeadOn", Kind::Number},
    {"FeedRateCutLeadOn", Kind::Number}, {"PowerCutLeadOff", Kind::Number}, {"FeedRateCutLeadOff", Kind::Number},
};

// One cut group; each name gets the cut's number appended.
constexpr ColumnDefinition kCutGroupColumns[] = {
    {"OffsetCut", Kind::Number},   {"PowerCut", Kind::Text},     {"FeedRateCut", Kind::Number},
    {"RaCut", Kind::Number},       {"AccuracyCut", Kind::Text},  {"WireTypeName", Kind::Text},
    {"WireTypeKey", Kind::Number}, {"WireDiameter", Kind::Number},
};

// Adding or removing a column in either table without changing the matching enum stops
// compilation.
static_assert(std::size(kLeadingColumns) == TechnologyColumns::kFirstCutGroup);
static_assert(std::size(kCutGroupColumns) == TechnologyColumns::kCutFieldCount);

}  // namespace

TechnologyColumns::TechnologyColumns() {
  names_.reserve(kCount);
  kinds_.reserve(kCount);
  for (const auto& column : kLeadingColumns) {
    names_.emplace_back(column.name);
    kinds_.push_back(column.kind);
  }
  // Cut-major order, so OffsetCut1 to WireDiameter1 come first. CutPosition(kOffsetCut, 3) is 21 +
  // 2 * 8 = 37, which holds "OffsetCut3". The cut copies of WireTypeName become "WireTypeName1"
  // and so on, distinct from the leading column.
  for (int cut = 1; cut <= kCutGroups; ++cut) {
    for (const auto& column : kCutGroupColumns) {
      names_.push_back(column.name + std::to_string(cut));
      kinds_.push_back(column.kind);
    }
  }
}

}  // namespace axtech
