/*
 * Turns a chosen technology into the four text lines the host reads from its data block, and
 * writes them with host::WriteChosen. FormatHandOver builds one space-separated technology line
 * and one line of eight cut values for each of offsets, registrations and feed rates;
 * WriteHandOver adds only the cut count. Every line passes through Bounded before it is returned.
 */
#include "hand_over.h"

#include "hostapi/hand_over.h"
#include "platform/strings.h"

namespace robotech {
namespace {

constexpr std::size_t kLineBuffer = 1024;

std::string Bounded(const std::string& line) { return platform::BoundedText(line, kLineBuffer); }

// Columns below the cut count take the row's value, the rest "0": with cuts = 3 the line reads "a
// b c 0 0 0 0 0"; a count of 0 or less gives eight zeros, one above 8 all eight values.
std::string CutLine(const std::array<std::string, kCutColumns>& row, int cuts) {
  std::array<const char*, kCutColumns> fields;
  for (int i = 0; i < kCutColumns; ++i) fields[static_cast<std::size_t>(i)] = i < cuts ? row[static_cast<std::size_t>(i)].c_str() : "0";
  return Bounded(platform::Format("%s %s %s %s %s %s %s %s", fields[0], fields[1], fields[2], fields[3],
                                  fields[4], fields[5], fields[6], fields[7]));
}

}  // namespace

HandOverLines FormatHandOver(const HandOverValues& v) {
  HandOverLines lines;
  const std::string material = platform::Format("%d", v.materialNumber);
  const std::string series = platform::Format("%d", v.seriesIndex);
  const std::string punchOrDie = platform::Format("%d", v.punchOrDieIndex);
  const std::string quality = platform::Format("%d", v.qualityIndex);
  // Field order the host expects: height, wire, precision, speed, Ra, material number, nozzle,
  // series, punch/die and quality indexes, condition, range; the nozzle, condition and range go in
  // apostrophes.
  lines.technology = Bounded(platform::Format(
      "%s %s %s %s %s %s '%s' %s %s %s '%s' '%s'", v.height.c_str(), v.wire.c_str(), v.precision.c_str(),
      v.speed.c_str(), v.ra.c_str(), material.c_str(), v.nozzle.c_str(), series.c_str(), punchOrDie.c_str(),
      quality.c_str(), v.condition.c_str(), v.range.c_str()));
  lines.offsets = CutLine(v.offsets, v.cuts);
  lines.registrations = CutLine(v.registrations, v.cuts);
  lines.feedRates = CutLine(v.feedRates, v.cuts);
  return lines;
}

void WriteHandOver(int blockId, const HandOverValues& values) {
  const HandOverLines lines = FormatHandOver(values);
  host::WriteChosen(blockId, {values.cuts, lines.technology, lines.offsets, lines.registrations, lines.feedRates});
}

}  // namespace robotech
