/*
 * Checks PatternWatch, which marks each pattern found inside any scanned text. It compares the
 * results against fixed cases and against a plain substring search on random input.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pattern_watch.h"

namespace {

using tdbwire::PatternWatch;
using Texts = std::vector<std::string>;

std::vector<bool> SeenAfter(const Texts& patterns, const Texts& texts) {
  PatternWatch watch(patterns);
  for (const std::string& text : texts) watch.Scan(text);
  std::vector<bool> seen;
  for (std::size_t i = 0; i < patterns.size(); ++i) seen.push_back(watch.Seen(i));
  return seen;
}

std::vector<bool> PlainSearch(const Texts& patterns, const Texts& texts) {
  std::vector<bool> seen;
  for (const std::string& pattern : patterns) {
    bool found = false;
    // An empty pattern counts as never found, which is what PatternWatch does as well.
    for (const std::string& text : texts) found = found || (!pattern.empty() && text.find(pattern) != std::string::npos);
    seen.push_back(found);
  }
  return seen;
}

TEST(PatternWatch, FindsPatternsAnywhereInsideTheScannedTexts) {
  // The first pattern is an old list line normalised to 0.3, and it is found inside the new line
  // that has 0.30.
  const Texts patterns = {"'AC Cut A 900 0.30' 0.3", "he", "she", "hers", "his", "", "e", "x", "she", "\xE4\xFF"};
  const Texts texts = {"'AC Cut A 900 0.30' 0.30", "ushers", "a\xE4\xFFz"};
  EXPECT_EQ(SeenAfter(patterns, texts),
            (std::vector<bool>{true, true, true, true, false, false, true, false, true, true}));
  EXPECT_EQ(SeenAfter(patterns, {}), std::vector<bool>(patterns.size(), false));
}

TEST(PatternWatch, AgreesWithAPlainSearchOnRandomTexts) {
  // A small alphabet makes overlaps, shared prefixes and fail chains common.
  std::mt19937 random(14);
  auto randomText = [&](int maxLength) {
    // Lengths start at 0, so empty patterns and empty texts occur too.
    std::string text(std::uniform_int_distribution<int>(0, maxLength)(random), 'a');
    for (char& c : text) c = static_cast<char>('a' + std::uniform_int_distribution<int>(0, 2)(random));
    return text;
  };
  for (int round = 0; round < 300; ++round) {
    Texts patterns(std::uniform_int_distribution<int>(1, 12)(random));
    for (std::string& pattern : patterns) pattern = randomText(5);
    Texts texts(std::uniform_int_distribution<int>(0, 4)(random));
    for (std::string& text : texts) text = randomText(12);
    // ASSERT stops the test at the first round that differs and reports its number.
    ASSERT_EQ(SeenAfter(patterns, texts), PlainSearch(patterns, texts)) << "round " << round;
  }
}

}  // namespace
