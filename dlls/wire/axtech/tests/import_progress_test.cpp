#include <gtest/gtest.h>

#include "import_progress.h"

namespace {

TEST(ImportProgressTexts, PlaceholdersAreFilledWithoutEverFormatting) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"*Query %1 of %2", "*Query 7 of 40"},
      {"%2/%1", "40/7"},
      {"no placeholder", "no placeholder"},
      {"%3 and %s %d %n 100%", "%3 and %s %d %n 100%"},  // unknown ones and printf codes stay text
      {"%1%1", "77"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillPlaceholders(c.text, {"7", "40"}), c.expected) << c.text;
}

TEST(ImportProgressTexts, DurationsInMinutesAndFromAnHourOnInHours) {
  EXPECT_EQ(DurationText(0), "0:00");
  EXPECT_EQ(DurationText(65), "1:05");
  EXPECT_EQ(DurationText(3599), "59:59");
  EXPECT_EQ(DurationText(3600 * 26 + 61), "26:01:01");
  EXPECT_EQ(DurationText(-5), "0:00");
}

}  // namespace
