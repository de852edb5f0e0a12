/*
 * Tests the case-insensitive comparison and sort: a difference of case alone compares equal, a
 * different letter or an accent still counts, and texts that compare equal keep their input order.
 */
#include <gtest/gtest.h>

#include "platform/collation.h"

namespace {

using Texts = std::vector<std::string>;

TEST(Collation, CaseDoesNotCountButLettersAndAccentsDo) {
  EXPECT_EQ(platform::CompareTextIgnoringCase("AC Cut A", "ac cut a"), 0);
  EXPECT_LT(platform::CompareTextIgnoringCase("ac brass", "AC Cut"), 0);
  EXPECT_GT(platform::CompareTextIgnoringCase("Zinc", "brass"), 0);
  EXPECT_NE(platform::CompareTextIgnoringCase("M\xC3\xBCller", "Muller"), 0);  // UTF-8 u umlaut
  // The accented letter differs from the plain letter both in UTF-8 and in its single-byte form.
  EXPECT_NE(platform::CompareTextIgnoringCase("M\xFCller", "Muller"), 0);      // code-page u umlaut
}

TEST(Collation, SortsWithoutRegardToCaseAndKeepsEqualTextsInOrder) {
  Texts texts = {"'TWS-30' 0.03", "'ac Cut D 800 0.25' 0.25", "'AC Brass 900 0.25' 0.25",
                 "'AC Cut A 900 0.3' 0.3", "b", "B", "a", ""};
  platform::SortIgnoringCase(texts);
  // "b" and "B" compare equal, so they keep their input order. The empty text sorts first, and
  // texts starting with an apostrophe sort before the bare letters.
  EXPECT_EQ(texts, (Texts{"", "'AC Brass 900 0.25' 0.25", "'AC Cut A 900 0.3' 0.3",
                          "'ac Cut D 800 0.25' 0.25", "'TWS-30' 0.03", "a", "b", "B"}));
}

TEST(Collation, AccentedLettersSortBesideTheirBaseLetter) {
  Texts texts = {"Zinc", "\xC3\x84tzdraht", "Brass", "Apfel"};
  platform::SortIgnoringCase(texts);
  EXPECT_EQ(texts, (Texts{"Apfel", "\xC3\x84tzdraht", "Brass", "Zinc"}));
}

}  // namespace
