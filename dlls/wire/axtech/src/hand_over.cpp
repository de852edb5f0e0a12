/*
 * Turns the dialog's values at OK into positions 2 to 7 of the host's data block and writes them
 * there. FormatHandOver builds one parameter line and four per-cut lines, IsCompleteTechnology
 * tells whether the values fill every cut they claim, and WriteHandOver passes the formatted lines
 * to host::WriteChosen. Each per-cut line always holds 20 blank-terminated entries, one for each
 * cut position. Positions past the cut count hold "0".
 */
#include "hand_over.h"

#include "cut_number.h"
#include "hostapi/hand_over.h"
#include "platform/strings.h"

namespace axtech {

namespace {

// The fixed width of every per-cut line; a cut count above it still writes only 20 entries.
constexpr int kCutPositions = 20;
// The host's text buffers for positions 2 to 6.
constexpr std::size_t kOutputBuffer = 4096;

std::string Bounded(const std::string& text) { return platform::BoundedText(text, kOutputBuffer); }

}  // namespace

HandOverLines FormatHandOver(const HandOverValues& values) {
  // A cut field of "3" gives 3, so positions 1 to 3 are filled and 4 to 20 stay "0"; text without
  // a leading number is expected to give no filled positions.
  const int n = platform::LeadingInt(values.cuts);
  std::string offsets, criteria, names, trimcuts;
  auto power = values.powerList.begin();
  for (int k = 1; k <= kCutPositions; ++k) {
    std::string sOffset = "0", sCriteria = "0", sTechnologyname = "0", sTrimcut = "0";
    if (k <= n) {
      const auto column = static_cast<std::size_t>(k - 1);
      // A cut without a shown offset gets an empty entry, which leaves two blanks in a row on the
      // offsets line.
      sOffset = column < values.offsets.size() ? values.offsets[column] : "";
      // Every used position carries the same value, cuts minus one: with 3 cuts, "2 2 2 0 0 ...".
      sCriteria = platform::Format("%d", n - 1);
      sTechnologyname = values.technologyName;
      // The iterator advances only on use; once the power list runs out, the remaining used
      // positions keep "0".
      if (power != values.powerList.end()) sTrimcut = CutNumberOf(*power++);
    }
    offsets += sOffset + " ";
    criteria += sCriteria + " ";
    names += sTechnologyname + " ";
    trimcuts += sTrimcut + " ";
  }
  HandOverLines lines;
  // Each line is cut to the host's buffer; position 7 is passed without this bound.
  lines.params = Bounded(platform::Format(
      "%s %s %s %s %s %s %s", values.cuts.c_str(), values.height.c_str(),
      platform::Format("%d", values.materialKey).c_str(), values.wireDiameter.c_str(),
      platform::Format("%d", values.wireTypeKey).c_str(), values.flushing.c_str(),
      values.trimcutTech.c_str()));
  lines.offsets = Bounded(offsets);
  lines.criteria = Bounded(criteria);
  lines.technologyNames = Bounded(names);
  lines.trimcuts = Bounded(trimcuts);
  lines.feedRate = values.chosenFeedRate;
  return lines;
}

bool IsCompleteTechnology(const HandOverValues& values) {
  const int n = platform::LeadingInt(values.cuts);
  if (values.technologyName.empty() || n < 1 || n > kCutPositions) return false;
  const auto cuts = static_cast<std::size_t>(n);
  // Fewer offsets or cut names than cuts would leave positions filled with blanks or "0", so such
  // values are refused.
  if (values.offsets.size() < cuts || values.powerList.size() < cuts) return false;
  for (std::size_t cut = 0; cut < cuts; ++cut)
    if (CutNumberOf(values.powerList[cut]).empty()) return false;
  return true;
}

void WriteHandOver(int blockId, const HandOverValues& values) {
  const HandOverLines lines = FormatHandOver(values);
  host::WriteChosen(blockId, {lines.params, lines.offsets, lines.criteria, lines.technologyNames, lines.trimcuts,
                              lines.feedRate});
}

}  // namespace axtech
