// The tool-change fold of m6check on any program text: the one-pass fold gives the lines of a
// model that folds and deletes one block at a time, with its own reading of "a block that holds
// nothing but M06"; blocks put together from a block number, blanks, M06, other words and an
// end-of-block are judged as they were made; the result saved and loaded again gives the same
// lines in the same encoding; a program in UTF-8 or UTF-16 folds as the same text does in the
// 8-bit code page.
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "lone_m06_block.h"
#include "platform/line_list.h"
#include "tool_change_fold.h"

namespace {

using Lines = std::vector<std::string>;
using platform::LineList;
using platform::TextEncoding;

bool Has(const std::string& block, const char* text) { return block.find(text) != std::string::npos; }

// The model's own trim: characters 0 to 32 go at both ends.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return std::string(text);
}

// A tool change and nothing else: without a ";" that ends the block, every M06 (one pass, left
// to right) and a block number "N" with its digits and the one character after them.
bool HoldsOnlyToolChange(std::string block) {
  if (!Has(block, "M06")) return false;
  if (!block.empty() && block.back() == ';') block.pop_back();
  block = Trimmed(block);
  std::string rest;
  for (std::size_t at = 0; at < block.size();) {
    if (block.compare(at, 3, "M06") == 0) {
      at += 3;
    } else {
      rest += block[at++];
    }
  }
  rest = Trimmed(rest);
  if (!rest.empty() && rest.front() == 'N') {
    std::size_t at = 1;
    while (at < rest.size() && rest[at] >= '0' && rest[at] <= '9') ++at;
    rest = at + 1 < rest.size() ? Trimmed(std::string_view(rest).substr(at + 1)) : std::string();
  }
  return rest.empty();
}

std::string WithToolChange(const std::string& target) {
  std::string text = Trimmed(target);
  if (!text.empty() && text.back() == ';') return Trimmed(text.substr(0, text.size() - 1)) + " M06 ;";
  return text + " M06";
}

// A block made from the input's first bytes, with whether it is a lone tool change by making:
// blanks, an optional block number, M06 once or twice, and maybe a word of its own (lone no
// more) or a blank after the closing ";" (which then is no end-of-block).
void CheckMadeBlock(const unsigned char* data, std::size_t size) {
  auto byte = [&](std::size_t i) { return i < size ? data[i] : 0u; };
  static const char* const kBlanks[] = {"", " ", "\t", "  "};
  static const char* const kWords[] = {"T5", "G01", "X-1.5", "M6", "M066", "(M06)"};
  const unsigned shape = byte(0);
  std::string block = kBlanks[shape & 3];
  if (shape & 4) block += "N" + std::to_string(byte(1) % 1000) + kBlanks[(shape >> 3) & 1];
  block += "M06";
  if (shape & 16) block += std::string(kBlanks[(byte(2) & 1) + 1]) + "M06";
  bool lone = true;
  if (shape & 32) {
    const std::string word = kWords[byte(3) % 6];
    block += " " + word;
    // "M066" still holds M06 and leaves a "6".
    lone = false;
  }
  block += kBlanks[(shape >> 6) & 1];
  if (shape & 128) {
    block += ";";
    if (byte(2) & 2) {
      block += " ";
      // The ";" then stays and is lone only where it is the one character that ends a block
      // number: "N10M06; " leaves "N10;".
      lone = lone && (shape & 4) && !(shape & 8) && !(shape & 16) && !(shape & 64);
    }
  }
  FUZZ_CHECK(IsLoneM06Block(block) == lone, "[" + block + "] lone " + std::to_string(lone));
  FUZZ_CHECK(HoldsOnlyToolChange(block) == lone, "model: [" + block + "] lone " + std::to_string(lone));
}

// Folds as the rule is stated: a lone M06 block goes into the G00 block just above it, or the
// one above an M01/M00 block just above it, and is deleted at once, so the next block is
// compared with what now stands above it.
Lines FoldOneByOne(Lines lines) {
  for (std::size_t i = 1; i < lines.size();) {
    if (HoldsOnlyToolChange(lines[i])) {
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

// Whether the lines come back unchanged from a UTF-16 file (not every 8-bit text has a UTF-16 form).
bool SurvivesUtf16(const Lines& lines) {
  LineList list;
  for (const std::string& line : lines) list.Add(line);
  list.SetEncoding(TextEncoding::Utf16Le);
  LineList loaded;
  return loaded.LoadFromBytes(list.ToBytes()) && LinesOf(loaded) == lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  LineList program;
  if (!program.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const Lines before = LinesOf(program);
  FoldLoneToolChanges(program);
  const Lines folded = LinesOf(program);
  for (const std::string& line : before)
    FUZZ_CHECK(IsLoneM06Block(line) == HoldsOnlyToolChange(line), "lone M06 block [" + line + "]");
  CheckMadeBlock(data, size);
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
