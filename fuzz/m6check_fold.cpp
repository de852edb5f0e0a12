// The tool-change fold of m6check on any program text: the one-pass fold gives the lines of a
// model that folds and deletes one block at a time; the result saved and loaded again gives the
// same lines in the same encoding; a program in UTF-8 or UTF-16 folds as the same text does
// in the 8-bit code page.
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "lone_m06_block.h"
#include "platform/line_list.h"
#include "platform/text_convert.h"
#include "tool_change_fold.h"
#include "../platform/src/utf16_text.h"

namespace {

using Lines = std::vector<std::string>;
using platform::LineList;
using platform::TextEncoding;

bool Has(const std::string& block, const char* text) { return block.find(text) != std::string::npos; }

std::string WithToolChange(const std::string& target) {
  std::string text = platform::Trim(target);
  if (!text.empty() && text.back() == ';') return platform::Trim(text.substr(0, text.size() - 1)) + " M06 ;";
  return text + " M06";
}

// Folds as the rule is stated: a lone M06 block goes into the G00 block just above it, or the
// one above an M01/M00 block just above it, and is deleted at once, so the next block is
// compared with what now stands above it.
Lines FoldOneByOne(Lines lines) {
  for (std::size_t i = 1; i < lines.size();) {
    if (IsLoneM06Block(lines[i])) {
      std::size_t target = lines.size();
      if (Has(lines[i - 1], "G00")) {
        target = i - 1;
      } else if ((Has(lines[i - 1], "M01") || Has(lines[i - 1], "M00")) && i >= 2 && Has(lines[i - 2], "G00")) {
        target = i - 2;
      }
      if (target != lines.size() && !Has(lines[target], "M06")) {
        lines[target] = WithToolChange(lines[target]);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    ++i;
  }
  return lines;
}

Lines LinesOf(const LineList& list) {
  Lines lines;
  for (std::size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list[i]);
  return lines;
}

std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += "[" + line + "]\n";
  return text;
}

bool StartsWithMark(const std::string& bytes) {
  return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// The lines written in an encoding and read back, folded.
Lines FoldedIn(const Lines& lines, TextEncoding encoding) {
  LineList list;
  for (const std::string& line : lines) list.Add(line);
  list.SetEncoding(encoding);
  LineList loaded;
  FUZZ_CHECK(loaded.LoadFromBytes(list.ToBytes()), "encoded text does not load");
  FUZZ_CHECK(loaded.Encoding() == encoding, "encoding not kept");
  FoldLoneToolChanges(loaded);
  return LinesOf(loaded);
}

bool SurvivesUtf16(const Lines& lines) {
  for (const std::string& line : lines)
    if (platform::utf16::ToUtf8(platform::utf16::FromUtf8(line, false), false) != line) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  LineList program;
  if (!program.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const Lines before = LinesOf(program);
  FoldLoneToolChanges(program);
  const Lines folded = LinesOf(program);
  const Lines expected = FoldOneByOne(before);
  FUZZ_CHECK(folded == expected, "fold:\n" + Joined(folded) + "model:\n" + Joined(expected));

  const std::string saved = program.ToBytes();
  const bool plain = program.Encoding() == TextEncoding::Ansi;
  FUZZ_CHECK(!(plain && StartsWithMark(saved)), "a plain program saved beginning with a mark");
  LineList reloaded;
  FUZZ_CHECK(reloaded.LoadFromBytes(saved), "saved program does not load");
  FUZZ_CHECK(reloaded.Encoding() == program.Encoding(), "encoding changed on reloading");
  // A plain program's first line that begins with the bytes of a mark is saved behind a blank.
  Lines back = folded;
  if (plain && !back.empty() && StartsWithMark(back.front())) back.front().insert(0, " ");
  FUZZ_CHECK(LinesOf(reloaded) == back, "reloaded:\n" + Joined(LinesOf(reloaded)));

  if (program.Encoding() == TextEncoding::Ansi || program.Encoding() == TextEncoding::Utf8) {
    FUZZ_CHECK(FoldedIn(before, TextEncoding::Utf8) == folded, "UTF-8 program folds differently");
    if (SurvivesUtf16(before)) {
      FUZZ_CHECK(FoldedIn(before, TextEncoding::Utf16Le) == folded, "UTF-16 LE program folds differently");
      FUZZ_CHECK(FoldedIn(before, TextEncoding::Utf16Be) == folded, "UTF-16 BE program folds differently");
    }
  }
  return 0;
}
