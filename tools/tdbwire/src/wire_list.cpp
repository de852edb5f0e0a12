/*
 * Turns the TDB wire entries of one machine into a numbered .lst wire list and writes it. Each
 * entry becomes a single line, or a pair line when Name2 is not "$", named through the wire
 * mapping. Old list lines lose their index and one trailing zero per diameter, and are appended
 * only where no new line contains them. Every part is sorted case-insensitively before the merge,
 * and numbering runs from 0 across the singles and then the pairs.
 */
#include "wire_list.h"

#include "mapping_lookup.h"
#include "pattern_watch.h"
#include "platform/collation.h"
#include "platform/strings.h"
#include "platform/text_convert.h"
#include "text_rules.h"

namespace tdbwire {
namespace {

// Splits at every single blank and keeps the empty tokens between adjacent blanks. The result
// always has at least one token (an empty line gives one empty token), so callers may use back().
TextLines SplitAtBlanks(const std::string& line) {
  TextLines tokens;
  std::size_t at = 0;
  for (std::size_t blank; (blank = line.find(' ', at)) != std::string::npos; at = blank + 1)
    tokens.push_back(line.substr(at, blank - at));
  tokens.push_back(line.substr(at));
  return tokens;
}

// Joins the tokens after the old index; the token before the last is followed by gap.
std::string JoinWithoutIndex(const TextLines& tokens, const char* lastGap) {
  std::string joined;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    joined += tokens[i];
    // Each token gets a gap after it, and Trim removes the one after the last. With gap "  ", the
    // tokens 5 'A;B' 0.3 0.2 give 'A;B' 0.3  0.2.
    joined += i + 2 == tokens.size() ? lastGap : " ";
  }
  return platform::Trim(joined);
}

std::string SingleLine(const WireRow& row, const TVuskDraht& wire) {
  const char* name = row.Name().c_str();
  // With the flag, the diameter is also written inside the quotes: AC Brass 900 at 0.25 gives 'AC
  // Brass 900 0.25' 0.25.
  return row.AddsDiameter() ? platform::Format("'%s %.2f' %.2f", name, wire.Diameter1, wire.Diameter1)
                            : platform::Format("'%s' %.2f", name, wire.Diameter1);
}

std::string PairLine(const WireRow& first, const WireRow& second, const TVuskDraht& wire) {
  const char* name1 = first.Name().c_str();
  const char* name2 = second.Name().c_str();
  const double d1 = wire.Diameter1;
  const double d2 = wire.Diameter2;
  if (first.AddsDiameter() && second.AddsDiameter())
    return platform::Format("'%s %.2f;%s %.2f' %.2f  %.2f", name1, d1, name2, d2, d1, d2);
  if (first.AddsDiameter()) return platform::Format("'%s %.2f;%s' %.2f  %.2f", name1, d1, name2, d1, d2);
  if (second.AddsDiameter()) return platform::Format("'%s;%s %.2f' %.2f  %.2f", name1, name2, d2, d1, d2);
  return platform::Format("'%s;%s' %.2f  %.2f", name1, name2, d1, d2);
}

// Drops one trailing zero from each of the two diameters at the end: 0.30  0.30 gives 0.3  0.3.
std::string DropPairZeros(RunContext& run, const std::string& line) {
  std::string text = last0removefromstring(run, line);
  // The first "0  " is the end of the first diameter before the two-blank gap. For example, 'A;B'
  // 0.30  0.20 first loses its last 0, then becomes 'A;B' 0.3  0.2.
  const std::size_t at = text.find("0  ");
  if (at != std::string::npos) text.replace(at, 3, "  ");
  return text;
}

// Appends every old line that no line of merged contains at that moment; an empty line is
// contained nowhere. Every line present is scanned once for all old lines together, so large
// lists merge in linear time.
void MergeInto(TextLines& merged, const TextLines& old) {
  PatternWatch contained(old);
  for (const std::string& present : merged) contained.Scan(present);
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (contained.Seen(i)) continue;
    merged.push_back(old[i]);
    // Scanning the appended line lets it cover later old lines as well, so an old line that
    // repeats, or sits inside, an appended one is added only once.
    contained.Scan(old[i]);
  }
}

}  // namespace

OldEntries SplitChosenList(const platform::LineList& lines) {
  OldEntries old;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    std::string line = platform::Trim(lines[i]);
    while (line.find("  ") != std::string::npos) line = platform::ReplaceAll(line, "  ", " ");
    if (line.size() <= 4) continue;
    (line.find(';') != std::string::npos ? old.pairs : old.singles).push_back(std::move(line));
  }
  return old;
}

std::string TargetPath(const std::string& workFolder, const std::string& machineLabel) {
  std::string name = machineLabel;
  // Machine Vertex 2/3 gives Vertex_2_3.lst. The work folder is prepended as given, with no
  // separator added.
  for (const char* separator : {" ", "/", "\\"}) name = platform::ReplaceAll(name, separator, "_");
  return workFolder + name + ".lst";
}

std::string last0removefromstring(RunContext& run, std::string text) {
  run.Log("48 last0removefromstring");
  return DropOneTrailingZero(text);
}

std::string NormaliseOldSingle(const std::string& line) {
  TextLines tokens = SplitAtBlanks(line);
  // Only the last token loses a zero; a diameter inside the quotes stays as written. Old 3 'X
  // 0.30' 0.30 gives 'X 0.30' 0.3, which a new 'X 0.30' 0.30 contains.
  tokens.back() = DropOneTrailingZero(tokens.back());
  return JoinWithoutIndex(tokens, " ");
}

std::string NormaliseOldPair(const std::string& line) {
  TextLines tokens = SplitAtBlanks(line);
  tokens.back() = DropOneTrailingZero(tokens.back());
  // A pair line ends in two diameters, so both lose a zero. The size check keeps a one-token line
  // from indexing before the start.
  if (tokens.size() >= 2) tokens[tokens.size() - 2] = DropOneTrailingZero(tokens[tokens.size() - 2]);
  return JoinWithoutIndex(tokens, "  ");
}

TextLines BuildWireList(RunContext& run, const std::vector<TVuskDraht>& wires, const TextLines& wireMapping,
                        const std::string& machineNumber, OldEntries old) {
  TextLines newSingles;
  TextLines newPairs;
  for (const TVuskDraht& wire : wires) {
    const WireRow first = get_complete_wire_from_number(run, wireMapping, wire.Name1, wire.Diameter1, machineNumber);
    if (wire.Name2 == "$") {
      newSingles.push_back(SingleLine(first, wire));
      continue;
    }
    const WireRow second = get_complete_wire_from_number(run, wireMapping, wire.Name2, wire.Diameter2, machineNumber);
    newPairs.push_back(DropPairZeros(run, PairLine(first, second, wire)));
  }
  for (std::string& line : old.singles) line = NormaliseOldSingle(line);
  for (std::string& line : old.pairs) line = NormaliseOldPair(line);
  // The old parts are sorted before merging, so the old lines appended after the new ones stay in
  // case-insensitive order within their part.
  for (TextLines* part : {&old.singles, &old.pairs, &newPairs, &newSingles}) platform::SortIgnoringCase(*part);
  MergeInto(newSingles, old.singles);
  MergeInto(newPairs, old.pairs);

  TextLines numbered;
  numbered.reserve(newSingles.size() + newPairs.size());
  for (const TextLines* part : {&newSingles, &newPairs})
    for (const std::string& line : *part) numbered.push_back(std::to_string(numbered.size()) + " " + line);
  return numbered;
}

void Draht_Write(RunContext& run, const std::string& path, const std::vector<TVuskDraht>& wires,
                 const TextLines& wireMapping, const std::string& machineNumber, OldEntries old) {
  run.Log("362 Draht_Write");
  platform::SetDecimalSeparator('.');
  const TextLines lines = BuildWireList(run, wires, wireMapping, machineNumber, std::move(old));
  platform::LineList file;
  for (const std::string& line : lines) file.Add(line);
  std::string error;
  if (!file.SaveToFile(path, &error)) run.FileFailure(error);
}

}  // namespace tdbwire
