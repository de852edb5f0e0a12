/*
 * Checks how MaterialList turns a list text into entries from numbers to names, how it maps names
 * between the database and the screen with built-in names as the fallback, and how it loads the
 * list file named from a folder and a suffix.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "material_list.h"
#include "testsupport/temp_folder.h"

namespace robotech {
namespace {

// entries is the full map ReadText must leave, keyed by material number.
struct ListCase {
  const char* what;
  const char* text;
  std::map<int, std::string> entries;
};

// The number is only the line's last character, so "12" gives 2 and "x" gives 0. The name runs
// from the first to the last apostrophe, fewer than two apostrophes give an empty name, any line
// containing "***" is skipped, and a later line for the same number replaces an earlier one.
TEST(MaterialList, LineRules) {
  const ListCase cases[] = {
      {"Kupfer example", "*** Materials ***\n'Kupfer' 3\n", {{3, "Kupfer"}}},
      {"CR LF line ends", "*** Materials ***\r\n'Kupfer' 3\r\n", {{3, "Kupfer"}}},
      {"no apostrophes", "Kupfer 3\n", {{3, ""}}},
      {"one apostrophe", "'Kupfer 3\n", {{3, ""}}},
      {"later line wins", "'Kupfer' 3\n'Messing' 3\n", {{3, "Messing"}}},
      {"last character alone is the number", "'Steel' 12\n'Brass' x\n", {{2, "Steel"}, {0, "Brass"}}},
      {"the name runs from the first to the last apostrophe", "x'Gold' 4\n'O'Brien Steel' 5\n",
       {{4, "Gold"}, {5, "O'Brien Steel"}}},
      {"an empty line names number 0", "'Alu' 5\n\n", {{5, "Alu"}, {0, ""}}},
      {"*** anywhere skips", "'a***b' 5\n'ok' 6\n", {{6, "ok"}}},
      {"no final line feed", "'Alu' 5", {{5, "Alu"}}},
  };
  for (const auto& c : cases) {
    MaterialList list;
    list.ReadText(c.text);
    EXPECT_EQ(list.Entries(), c.entries) << c.what;
  }
}

// ShownName goes from a database name to its number and then to the list's name; DatabaseNameOf
// goes the other way. Bronze has number 0, which this list does not name, so it shows as "".
TEST(MaterialList, NamesBetweenDatabaseAndScreen) {
  MaterialList list;
  list.ReadText("*** header ***\n'Kupfer' 3\n");
  EXPECT_EQ(list.ShownName("Copper"), "Kupfer");
  EXPECT_EQ(list.DatabaseNameOf("Kupfer"), "Copper");
  EXPECT_EQ(list.ShownName("Stainless"), "Stainless");  // not in the list: built-in name
  EXPECT_EQ(list.DatabaseNameOf("Copper"), "Copper");    // built-in name still found
  EXPECT_EQ(list.ShownName("Bronze"), "");                // number 0, the list has no name for it
  EXPECT_EQ(list.DatabaseNameOf("kupfer"), "");           // case matters
}

// A list entry for 0 names every database name that is unknown, but that name does not map back,
// because number 0 has no database name.
TEST(MaterialList, UnknownDatabaseNameShowsTheListsNameForZero) {
  MaterialList list;
  list.ReadText("'Sonstiges' 0\n");
  EXPECT_EQ(list.MaterialNumberOf("Bronze"), 0);
  EXPECT_EQ(list.ShownName("Bronze"), "Sonstiges");
  EXPECT_EQ(list.DatabaseNameOf("Sonstiges"), "");
}

// The entries are kept in a map ordered by number, so the name is found under 2 before 7.
TEST(MaterialList, FirstNumberWithTheNameWins) {
  MaterialList list;
  list.ReadText("'Hart' 7\n'Hart' 2\n");
  EXPECT_EQ(list.MaterialNumberOf("Hart"), 2);
}

// Built-in names cover numbers 1 to 9, and 0 and 10 give "". An empty list still maps built-in
// names both ways.
TEST(MaterialList, BuiltInNames) {
  EXPECT_EQ(DatabaseMaterialName(1), "D2..A2");
  EXPECT_EQ(DatabaseMaterialName(6), "01/EN94A/1045");
  EXPECT_EQ(DatabaseMaterialName(9), "Stainless");
  EXPECT_EQ(DatabaseMaterialName(0), "");
  EXPECT_EQ(DatabaseMaterialName(10), "");
  MaterialList empty;
  EXPECT_EQ(empty.MaterialNumberOf("Tung.carb"), 2);
  EXPECT_EQ(empty.DisplayMaterialName(8), "Titanium");
}

// The file read is folder + "matl" + suffix + ".lst"; the folder text is passed with its trailing
// '/'.
TEST(MaterialList, LoadsFromFolderAndSuffixAndEmptiesFirst) {
  const testsupport::TempFolder temp;
  const auto& folder = temp.path();
  std::ofstream(folder / "matl49.lst", std::ios::binary) << "*** Werkstoffe ***\r\n'Kupfer' 3\r\n";
  MaterialList list;
  list.LoadMaterialList(folder.string() + "/", "49");
  EXPECT_EQ(list.Entries(), (std::map<int, std::string>{{3, "Kupfer"}}));
  // Loading a missing file empties the list, and number 3 falls back to its built-in name.
  list.LoadMaterialList(folder.string() + "/", "01");  // missing file
  EXPECT_TRUE(list.Entries().empty());
  EXPECT_EQ(list.DisplayMaterialName(3), "Copper");
  // A suffix that leaves the folder's own file name is refused, even where it would reach a file.
  std::filesystem::create_directories(folder / "matlx");
  // The created matlx folder would let "matlx/../matl49.lst" reach the real file; the suffix is
  // refused anyway, and the list stays empty.
  list.LoadMaterialList(folder.string() + "/", "x/../matl49");
  EXPECT_TRUE(list.Entries().empty());
}

TEST(MaterialList, AByteOrderMarkIsNoPartOfTheFirstLine) {
  // Saved by an editor as UTF-8 with a mark, without a header: the first line is an entry.
  const testsupport::TempFolder temp;
  const auto& folder = temp.path();
  // The byte-order mark is dropped before parsing, so the first line is read as entry 3.
  std::ofstream(folder / "matl49.lst", std::ios::binary) << "\xEF\xBB\xBF'Kupfer' 3\r\n'Titan' 8\r\n";
  MaterialList list;
  list.LoadMaterialList(folder.string() + "/", "49");
  EXPECT_EQ(list.Entries(), (std::map<int, std::string>{{3, "Kupfer"}, {8, "Titan"}}));
  EXPECT_EQ(list.MaterialNumberOf("Kupfer"), 3);
}

}  // namespace
}  // namespace robotech
