#include "hand_over.h"

#include "cut_number.h"
#include "hostapi/calls.h"
#include "platform/strings.h"

namespace axtech {

namespace {

constexpr int kCutPositions = 20;
// The host's text buffers for positions 2 to 6.
constexpr std::size_t kOutputBuffer = 4096;

std::string Bounded(const std::string& text) { return platform::BoundedText(text, kOutputBuffer); }

}  // namespace

HandOverTexts FormatHandOver(const HandOverInput& input) {
  const int n = platform::LeadingInt(input.cuts);
  std::string offsets, criteria, names, trimcuts;
  auto power = input.powerList.begin();
  for (int k = 1; k <= kCutPositions; ++k) {
    std::string sOffset = "0", sCriteria = "0", sTechnologyname = "0", sTrimcut = "0";
    if (k <= n) {
      const auto column = static_cast<std::size_t>(k - 1);
      sOffset = column < input.offsets.size() ? input.offsets[column] : "";
      sCriteria = platform::Format("%d", n - 1);
      sTechnologyname = input.technologyName;
      if (power != input.powerList.end()) sTrimcut = CutNumberOf(*power++);
    }
    offsets += sOffset + " ";
    criteria += sCriteria + " ";
    names += sTechnologyname + " ";
    trimcuts += sTrimcut + " ";
  }
  HandOverTexts texts;
  texts.params = Bounded(platform::Format(
      "%s %s %s %s %s %s %s", input.cuts.c_str(), input.height.c_str(),
      platform::Format("%d", input.materialKey).c_str(), input.wireDiameter.c_str(),
      platform::Format("%d", input.wireTypeKey).c_str(), input.flushing.c_str(),
      input.trimcutTech.c_str()));
  texts.offsets = Bounded(offsets);
  texts.criteria = Bounded(criteria);
  texts.technologyNames = Bounded(names);
  texts.trimcuts = Bounded(trimcuts);
  texts.feedRate = input.chosenFeedRate;
  return texts;
}

bool IsCompleteTechnology(const HandOverInput& input) {
  const int n = platform::LeadingInt(input.cuts);
  if (input.technologyName.empty() || n < 1 || n > kCutPositions) return false;
  const auto cuts = static_cast<std::size_t>(n);
  if (input.offsets.size() < cuts || input.powerList.size() < cuts) return false;
  for (std::size_t cut = 0; cut < cuts; ++cut)
    if (CutNumberOf(input.powerList[cut]).empty()) return false;
  return true;
}

void WriteHandOver(int dataBlockId, const HandOverTexts& texts) {
  host::VdmAddInt(dataBlockId, 1, 1);
  host::VdmAddText(dataBlockId, 2, texts.params);
  host::VdmAddText(dataBlockId, 3, texts.offsets);
  host::VdmAddText(dataBlockId, 4, texts.criteria);
  host::VdmAddText(dataBlockId, 5, texts.technologyNames);
  host::VdmAddText(dataBlockId, 6, texts.trimcuts);
  host::VdmAddText(dataBlockId, 7, texts.feedRate);
}

void WriteNothingChosen(int dataBlockId) { host::VdmAddInt(dataBlockId, 1, 0); }

}  // namespace axtech
