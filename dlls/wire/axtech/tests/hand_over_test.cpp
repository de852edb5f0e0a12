// The texts OK hands to the host's data block.
#include <gtest/gtest.h>

#include "hand_over.h"

namespace axtech {

namespace {

// Each word is followed by one space, so the expected lines end in a space after their last
// position.
std::string Repeat(const std::string& word, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += word + " ";
  return text;
}

// A three-cut technology: ten offsets and ten power names, one per cut column, with the unused
// ones set to zero.
HandOverValues ThreeCuts() {
  HandOverValues input;
  input.cuts = "3";
  input.height = "50.0";
  input.materialKey = 3;
  input.wireDiameter = "0.25";
  input.wireTypeKey = 7;
  input.flushing = "Normal";
  input.trimcutTech = "Slot";
  input.offsets = {"0.181", "0.140", "0.131", "0.000", "0.000",
                         "0.000", "0.000", "0.000", "0.000", "0.000"};
  input.powerList = {"ROUGH", "ROUGH +1F", "ROUGH +2F", "0", "0", "0", "0", "0", "0", "0"};
  input.technologyName = "T";
  input.chosenFeedRate = "3.200";
  return input;
}

TEST(HandOver, ThreeCutsFillTheFirstThreeOfTwentyPositions) {
  const HandOverLines texts = FormatHandOver(ThreeCuts());
  // Cuts, height, material key, diameter, wire key, flushing and trim-cut technology, joined by
  // single spaces.
  EXPECT_EQ(texts.params, "3 50.0 3 0.25 7 Normal Slot");
  EXPECT_EQ(texts.offsets, "0.181 0.140 0.131 " + Repeat("0", 17));
  // Each used position gets the cut count minus one: 3 cuts give "2" three times, and 12 cuts give
  // "11" twelve times.
  EXPECT_EQ(texts.criteria, Repeat("2", 3) + Repeat("0", 17));
  EXPECT_EQ(texts.technologyNames, Repeat("T", 3) + Repeat("0", 17));
  // The trim numbers follow the power names: ROUGH gives 0, ROUGH +1F gives 1 and ROUGH +2F gives
  // 2.
  EXPECT_EQ(texts.trimcuts, "0 1 2 " + Repeat("0", 17));
  EXPECT_EQ(texts.feedRate, "3.200");
}

TEST(HandOver, NoNumberOfCutsGivesTwentyZerosAndKeepsTheFieldText) {
  // An empty, non-numeric or negative cut count fills all twenty positions with 0, while the
  // params line keeps the text as typed.
  for (const char* cuts : {"", "abc", "-2"}) {
    HandOverValues input = ThreeCuts();
    input.cuts = cuts;
    const HandOverLines texts = FormatHandOver(input);
    EXPECT_EQ(texts.params, std::string(cuts) + " 50.0 3 0.25 7 Normal Slot") << cuts;
    for (const std::string* text : {&texts.offsets, &texts.criteria, &texts.technologyNames, &texts.trimcuts})
      EXPECT_EQ(*text, Repeat("0", 20)) << cuts;
  }
}

TEST(HandOver, CutsBeyondTheTenColumnsHaveEmptyOffsetsAndZeroNumbers) {
  HandOverValues input = ThreeCuts();
  input.cuts = "12";
  input.powerList = {"ROUGH",     "ROUGH +1F", "ROUGH +2F", "ROUGH +3F", "ROUGH +4F",
                     "ROUGH +5F", "ROUGH +6F", "ROUGH +7F", "ROUGH +8F", "ROUGH +9F"};
  const HandOverLines texts = FormatHandOver(input);
  // With 12 cuts, the ten offset columns fill positions 1 to 10. Positions 11 and 12 are empty
  // texts, which show as two spaces, and 13 to 20 get 0.
  EXPECT_EQ(texts.offsets, "0.181 0.140 0.131 " + Repeat("0.000", 7) + "  " + Repeat("0", 8));
  EXPECT_EQ(texts.trimcuts, "0 1 2 3 4 5 6 7 8 9 0 0 " + Repeat("0", 8));
  EXPECT_EQ(texts.criteria, Repeat("11", 12) + Repeat("0", 8));
}

TEST(HandOver, MissingSelectionsAndKeysAndAnEmptyCutsList) {
  HandOverValues input;
  input.cuts = "2";
  input.technologyName = "Two words";
  const HandOverLines texts = FormatHandOver(input);
  // Default input has empty texts and keys of -1: "2", "", "-1", "", "-1", "", "" joined by spaces
  // give "2  -1  -1  ".
  EXPECT_EQ(texts.params, "2  -1  -1  ");
  EXPECT_EQ(texts.offsets, "  " + Repeat("0", 18));
  // The name is repeated once per cut, its space included.
  EXPECT_EQ(texts.technologyNames, "Two words Two words " + Repeat("0", 18));
  EXPECT_EQ(texts.trimcuts, Repeat("0", 20));  // an empty power list gives 0
  EXPECT_EQ(texts.feedRate, "");
}

TEST(HandOver, OverlongTextsAreCutAtTheBufferBound) {
  HandOverValues input = ThreeCuts();
  input.cuts = "20";
  input.technologyName = std::string(300, 'N');
  input.flushing = std::string(5000, 'F');
  input.chosenFeedRate = std::string(5000, '9');
  const HandOverLines texts = FormatHandOver(input);
  // Twenty copies of a 300-letter name plus spaces come to 20 * 301 = 6020 bytes, which are cut to
  // 4095.
  EXPECT_EQ(texts.technologyNames.size(), 4095u);
  EXPECT_EQ(texts.technologyNames, Repeat(std::string(300, 'N'), 20).substr(0, 4095));
  EXPECT_EQ(texts.params.size(), 4095u);
  EXPECT_EQ(texts.feedRate.size(), 5000u);  // position 7 is handed over whole

  // A name of two-byte letters whose last one would be split at the bound goes without it.
  input.flushing = std::string(4094 - 17, 'F') + "\xC3\xA9";  // after "20 50.0 3 0.25 7 "
  const HandOverLines utf8 = FormatHandOver(input);
  // The prefix is 17 bytes, so the 4077 F's end at byte 4094. The two-byte letter would then take
  // bytes 4095 and 4096, past the 4095 bound, so it is dropped whole.
  EXPECT_EQ(utf8.params.size(), 4094u);
  EXPECT_EQ(utf8.params.back(), 'F');
}

TEST(HandOver, OnlyACompleteTechnologyIsHandedOver) {
  const struct {
    const char* what;
    const char* cuts;
    const char* name;
    std::vector<std::string> cutNames;
    bool complete;
  } cases[] = {
      {"three cuts", "3", "T", {"ROUGH", "ROUGH +1F", "ROUGH +2F"}, true},
      {"no name", "3", "", {"ROUGH", "ROUGH +1F", "ROUGH +2F"}, false},
      {"no cuts", "0", "T", {}, false},
      {"not a number", "", "T", {"ROUGH"}, false},
      {"twenty-one cuts", "21", "T", std::vector<std::string>(21, "ROUGH"), false},
      {"a cut group left empty", "2", "T", {"ROUGH", "0"}, false},
      {"a cut name that is no trim cut", "2", "T", {"ROUGH", "FINISH"}, false},
      {"fewer cut names than cuts", "3", "T", {"ROUGH", "ROUGH +1F"}, false},
  };
  // Each case starts from three cuts and twenty offsets of 0.100, so only the cut count, the name
  // and the cut names decide completeness.
  for (const auto& c : cases) {
    HandOverValues input = ThreeCuts();
    input.cuts = c.cuts;
    input.technologyName = c.name;
    input.powerList = c.cutNames;
    input.offsets.resize(20, "0.100");
    EXPECT_EQ(IsCompleteTechnology(input), c.complete) << c.what;
  }
}

}  // namespace

}  // namespace axtech
