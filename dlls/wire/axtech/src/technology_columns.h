#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace axtech {

// The 181 columns of table Technology, in order: what the import writes, the dialog reads and
// the database command creates. The one place where their names and kinds are laid down.
class TechnologyColumns {
 public:
  enum class Kind { YesNo, Text, Number };

  // Positions (from 0) of the columns before the cut groups.
  enum Position : std::size_t {
    kUserTech, kUserTechName, kMaterialName, kMaterialKey, kWireTypeName, kWireTypeKey, kWireDiameter,
    kHeight, kNumberOfCuts, kFindRA, kPrecision, kAverageSpeed, kPressure, kTrim, kTechnologyName,
    kMachineName, kVersion, kPowerCutLeadOn, kFeedRateCutLeadOn, kPowerCutLeadOff, kFeedRateCutLeadOff,
    kFirstCutGroup
  };
  // The eight columns of one cut group, in their order within the group.
  enum CutField : std::size_t {
    kOffsetCut, kPowerCut, kFeedRateCut, kRaCut, kAccuracyCut, kCutWireTypeName, kCutWireTypeKey,
    kCutWireDiameter, kCutFieldCount
  };
  static constexpr int kCutGroups = 20;
  static constexpr std::size_t kCount = kFirstCutGroup + kCutGroups * kCutFieldCount;  // 181

  TechnologyColumns();

  std::size_t size() const { return names_.size(); }
  // The name at a position (from 0).
  const std::string& operator[](std::size_t position) const { return names_[position]; }
  Kind KindAt(std::size_t position) const { return kinds_[position]; }
  // Position of a field of cut group 1 to 20 ("OffsetCut3" is CutPosition(kOffsetCut, 3)).
  static std::size_t CutPosition(CutField field, int cut) {
    return kFirstCutGroup + static_cast<std::size_t>(cut - 1) * kCutFieldCount + field;
  }
  const std::string& CutColumn(CutField field, int cut) const { return names_[CutPosition(field, cut)]; }
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::vector<Kind> kinds_;
};

}  // namespace axtech
