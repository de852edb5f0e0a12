/*
 * Checks that LineList turns loaded bytes into lines and back. A leading byte order mark picks the
 * encoding, lines may end in LF, CR LF or CR, and a save ends every line with CR LF in the loaded
 * encoding. LinesOf copies the lines out and Loaded loads bytes under a non-fatal expectation.
 * Later tests edit the list, copy and move it, and take it through real files, checking the error
 * texts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/line_list.h"
#include "testsupport/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using platform::LineList;
using platform::TextEncoding;

// Copies each returned view into its own string, so the result outlives later edits and compares
// directly with a vector of expected lines.
std::vector<std::string> LinesOf(const LineList& list) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.Line(i));
  return lines;
}

// The list is returned even when loading fails; EXPECT_TRUE records the failure with the error
// text instead of ending the test.
LineList Loaded(const std::string& bytes) {
  LineList list;
  std::string error;
  EXPECT_TRUE(list.LoadFromBytes(bytes, &error)) << error;
  return list;
}

using Lines = std::vector<std::string>;

TEST(LineList, LinesEndAtLfCrLfOrCrAndTheLastNeedsNoEnding) {
  // Only a CR followed directly by LF counts as one ending, and a final ending adds no empty line.
  // So LF, CR LF, CR gives three empty lines, not four, and LF CR counts as two endings.
  const std::pair<std::string, Lines> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
      {"\n\r\n\r", {"", "", ""}},
      {"a\r\rb", {"a", "", "b"}},   // CR CR is two endings
      {"a\n\rb", {"a", "", "b"}},   // LF CR too: only CR LF is one ending
      {"a\r\n\nb\n\n", {"a", "", "b", ""}},
  };
  for (const auto& [bytes, lines] : cases) {
    const LineList list = Loaded(bytes);
    EXPECT_EQ(LinesOf(list), lines) << testing::PrintToString(bytes);
    // Without a mark the encoding is Ansi, even for the empty input.
    EXPECT_EQ(list.Encoding(), TextEncoding::Ansi);
  }
}

TEST(LineList, SavedLinesAllEndWithCrLfAndEightBitBytesStayAsTheyAre) {
  // With no mark, bytes above 0x7F are not read as UTF-8, so they must come back unchanged.
  const std::string eightBit = "N10 G00 \xE4\xF6\xFC \x80\xFF";
  const LineList list = Loaded(eightBit + "\nx\ry");
  EXPECT_EQ(list.Line(0), eightBit);
  // The last line gains CR LF although the input ended without one, and both the lone LF and the
  // lone CR become CR LF.
  EXPECT_EQ(list.ToBytes(), eightBit + "\r\nx\r\ny\r\n");
}

TEST(LineList, ByteOrderMarkSelectsTheEncodingAndComesBackOnSave) {
  struct Case {
    std::string bytes;
    TextEncoding encoding;
    Lines lines;
    std::string saved;
  };
  // UTF-16 lines are handed out as UTF-8, so the surrogate pair becomes one four-byte sequence and
  // is turned back into two units on save. The explicit lengths keep the NUL bytes the
  // char-pointer constructor would stop at: 14 bytes here are the 2-byte mark plus 6 units. A file
  // holding only the mark gives no lines yet keeps the mark on save.
  const Case cases[] = {
      {"\xEF\xBB\xBF" "a\xC3\xA4\nb", TextEncoding::Utf8, {"a\xC3\xA4", "b"},
       "\xEF\xBB\xBF" "a\xC3\xA4\r\nb\r\n"},
      // a, a-umlaut, LF, G clef (a surrogate pair), CR
      {std::string("\xFF\xFE" "a\0\xE4\0\n\0\x34\xD8\x1E\xDD\r\0", 14), TextEncoding::Utf16Le,
       {"a\xC3\xA4", "\xF0\x9D\x84\x9E"},
       std::string("\xFF\xFE" "a\0\xE4\0\r\0\n\0\x34\xD8\x1E\xDD\r\0\n\0", 18)},
      {std::string("\xFE\xFF\0a\0\r\0\n\x20\xAC", 10), TextEncoding::Utf16Be, {"a", "\xE2\x82\xAC"},
       std::string("\xFE\xFF\0a\0\r\0\n\x20\xAC\0\r\0\n", 14)},
      {"\xEF\xBB\xBF", TextEncoding::Utf8, {}, "\xEF\xBB\xBF"},
  };
  for (const Case& c : cases) {
    const LineList list = Loaded(c.bytes);
    EXPECT_EQ(list.Encoding(), c.encoding) << testing::PrintToString(c.bytes);
    EXPECT_EQ(LinesOf(list), c.lines) << testing::PrintToString(c.bytes);
    EXPECT_EQ(list.ToBytes(), c.saved) << testing::PrintToString(c.bytes);
  }
}

TEST(LineList, Utf16UnitsComeBackUnitForUnitEvenUnpaired) {
  // A lone high surrogate, a lone low surrogate and a NUL unit.
  const std::string bytes("\xFF\xFE" "\x00\xD8x\0\x00\xDC\0\0\r\0\n\0", 14);
  // Neither the lone surrogates nor the NUL unit form valid UTF-8, yet the test requires saving to
  // give back exactly the loaded 14 bytes.
  EXPECT_EQ(Loaded(bytes).ToBytes(), bytes);
}

TEST(LineList, Utf16WithABrokenLastUnitIsRefused) {
  LineList list;
  std::string error;
  // Five bytes are the 2-byte mark, one whole unit and one stray byte, so no last unit can be
  // formed. The load fails with a message and leaves no lines.
  EXPECT_FALSE(list.LoadFromBytes(std::string("\xFF\xFEx\0y", 5), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(list.Count(), 0u);
}

TEST(LineList, PlainTextNeverComesBackBeginningWithAMark) {
  // A first line whose mark-like bytes sat behind a blank, and lost it to an edit.
  for (const std::string mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    // The mark bytes sit behind a blank, so they are text and the encoding stays Ansi.
    LineList list = Loaded(" " + mark + "N10 G00\nN20 M06\n");
    ASSERT_EQ(list.Encoding(), TextEncoding::Ansi);
    // Dropping the blank puts mark bytes at the very start of an Ansi line.
    list.Set(0, mark + "N10 G00 M06");
    const std::string saved = list.ToBytes();
    // On save a blank goes back in front, so that reloading still sees Ansi and does not take the
    // first bytes as a mark and decode the rest differently.
    EXPECT_EQ(saved, " " + mark + "N10 G00 M06\r\nN20 M06\r\n");
    const LineList again = Loaded(saved);
    EXPECT_EQ(again.Encoding(), TextEncoding::Ansi);
    EXPECT_EQ(again.Line(1), "N20 M06");
  }
}

TEST(LineList, ChangedLinesKeepTheEncodingOnSave) {
  LineList list = Loaded(std::string("\xFF\xFEx\0", 4));
  list.Set(0, "\xC3\xA4");
  // The valid UTF-8 line is stored as its single unit, and the invalid byte is stored as its own
  // value, giving units E4 and FC on save.
  list.Add("\xFC");  // not UTF-8: the byte becomes the unit of the same value
  EXPECT_EQ(list.ToBytes(), std::string("\xFF\xFE\xE4\0\r\0\n\0\xFC\0\r\0\n\0", 14));
}

TEST(LineList, EditingKeepsOrderAndEarlierViews) {
  LineList list = Loaded("a\nb\nc\n");
  // This view is taken before any edit, and the test requires it to still read b after Set,
  // Insert, Add and Delete elsewhere in the list.
  const std::string_view b = list.Line(1);
  list.Set(0, "A");
  list.Insert(0, "first");
  // After the Set and the first Insert there are four lines, so index 4 is the end and Insert
  // appends.
  list.Insert(4, "last");
  list.Add(std::string(100000, 'z'));  // larger than one storage chunk
  // Index 2 is now b, so this removes the line whose earlier view is checked below.
  list.Delete(2);
  EXPECT_EQ(LinesOf(list), (Lines{"first", "A", "c", "last", std::string(100000, 'z')}));
  EXPECT_EQ(b, "b");
  // The argument views the very line being replaced, so Set must read it before changing that
  // line.
  list.Set(1, list.Line(1));  // set from its own view
  EXPECT_EQ(list.Line(1), "A");

  // The mask goes by position: true removes index 0 (first) and index 2 (c) of first, A, c, last.
  list.DeleteMarked({true, false, true, false});
  EXPECT_EQ(LinesOf(list), (Lines{"A", "last", std::string(100000, 'z')}));

  // Three lines remain, so index 3 is past the end for Line and Delete. Insert accepts up to the
  // count, so 4 is out of range.
  EXPECT_THROW(list.Line(3), std::out_of_range);
  EXPECT_THROW(list.Delete(3), std::out_of_range);
  EXPECT_THROW(list.Insert(4, "x"), std::out_of_range);
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
}

TEST(LineList, CopiesAndMovesKeepTheirLines) {
  LineList original = Loaded("\xEF\xBB\xBFone\ntwo");
  original.Set(1, "TWO");
  // The copy must hold its own lines and encoding, unaffected by later edits to the original.
  LineList copy = original;
  original.Set(0, "changed");
  EXPECT_EQ(LinesOf(copy), (Lines{"one", "TWO"}));
  EXPECT_EQ(copy.Encoding(), TextEncoding::Utf8);
  LineList moved = std::move(copy);
  EXPECT_EQ(LinesOf(moved), (Lines{"one", "TWO"}));
  // A one-character text exercises a move where the bytes may live inside the string object
  // itself; the moved-to list must still read x.
  LineList small = Loaded("x");  // a text short enough to sit inside a string object
  LineList target;
  target = std::move(small);
  EXPECT_EQ(target.Line(0), "x");
}

using Folder = testsupport::TempFolder;

TEST(LineList, FileRoundTripReplacesTheTargetAndFailuresSayWhy) {
  Folder folder;
  const std::string source = (folder.path() / "in.nc").string();
  const std::string target = (folder.path() / "out.tap").string();
  ASSERT_TRUE(platform::ReplaceFile(source, "\xEF\xBB\xBFN10 G00\nN20 M06"));
  // The target starts longer than the new content, so a save that only overwrote in place would
  // leave old bytes at the end.
  ASSERT_TRUE(platform::ReplaceFile(target, "old content that is longer"));
  LineList list;
  std::string error;
  ASSERT_TRUE(list.LoadFromFile(source, &error)) << error;
  ASSERT_TRUE(list.SaveToFile(target, &error)) << error;
  // The saved file keeps the UTF-8 mark and ends each line with CR LF.
  EXPECT_EQ(*platform::ReadWholeFile(target), "\xEF\xBB\xBFN10 G00\r\nN20 M06\r\n");

  // The list still holds two lines here, so the empty count below shows that a failed load clears
  // it.
  EXPECT_FALSE(list.LoadFromFile((folder.path() / "absent.nc").string(), &error));
  EXPECT_NE(error.find("absent.nc"), std::string::npos);
  EXPECT_EQ(list.Count(), 0u);
  // Saving into a folder that does not exist fails, and the message names the target file.
  EXPECT_FALSE(list.SaveToFile((folder.path() / "no" / "out.tap").string(), &error));
  EXPECT_NE(error.find("out.tap"), std::string::npos);
}

}  // namespace
