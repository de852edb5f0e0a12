#include <gtest/gtest.h>

#include "tool_change_fold.h"

namespace {

using Lines = std::vector<std::string>;

Lines Folded(const Lines& before) {
  platform::LineList list;
  for (const std::string& line : before) list.Add(line);
  FoldLoneToolChanges(list);
  Lines after;
  for (std::size_t i = 0; i < list.Count(); ++i) after.emplace_back(list.Line(i));
  return after;
}

TEST(FoldLoneToolChanges, WorkedExamples) {
  const std::pair<Lines, Lines> cases[] = {
      {{"N10 G00 X0 Y0;", "N20 M06;"}, {"N10 G00 X0 Y0 M06 ;"}},
      {{"N10 G00 Z50", "M06"}, {"N10 G00 Z50 M06"}},
      {{"N10 G00 Z50 ;", "N11 M01 ;", "N12 M06 ;"}, {"N10 G00 Z50 M06 ;", "N11 M01 ;"}},
      {{"N10 G00 Z50 ;", "N11 M00 ;", "N12 M06 ;"}, {"N10 G00 Z50 M06 ;", "N11 M00 ;"}},
      {{"N10 G00 Z50", "N11 T5 M06"}, {"N10 G00 Z50", "N11 T5 M06"}},
  };
  for (const auto& [before, after] : cases)
    EXPECT_EQ(Folded(before), after) << testing::PrintToString(before);
}

TEST(FoldLoneToolChanges, LoneBlocksWithoutATargetStay) {
  const Lines cases[] = {
      {"M06", "N10 G00 Z50"},                       // first line
      {"N10 M01", "N11 M06"},                       // stop in line 0, nothing before it
      {"N10 G01 X5", "N11 M06"},                    // no rapid move before
      {"N10 G00 Z50", "N11 M01", "N12 M01", "N13 M06"},  // only one stop may lie between
      {"N10 G00 Z50", "N11 T5", "N12 M06"},
      {"N10 G00 Z50 M06", "N11 M06"},               // target already holds the tool change
      {"N10 G00 Z50", "N20 M06; "},                 // blank after ";": not a lone block
      {},
  };
  for (const Lines& lines : cases) EXPECT_EQ(Folded(lines), lines) << testing::PrintToString(lines);
}

TEST(FoldLoneToolChanges, FoldedLinesMoveUpAndAreTestedAgain) {
  const std::pair<Lines, Lines> cases[] = {
      // Of two lone blocks the first folds; the second then finds M06 in its target.
      {{"N10 G00 Z50", "N11 M06", "N12 M06", "N13 G01 X1"}, {"N10 G00 Z50 M06", "N12 M06", "N13 G01 X1"}},
      {{"N10 G00 Z50 ;", "N11 M01 ;", "N12 M06 ;", "N13 M06 ;"},
       {"N10 G00 Z50 M06 ;", "N11 M01 ;", "N13 M06 ;"}},
      // A line that holds G00 is the target even when it also holds M01.
      {{"N9 G00 X1", "N10 G00 M01", "N11 M06"}, {"N9 G00 X1", "N10 G00 M01 M06"}},
      // The target is trimmed, blanks before its ";" too.
      {{"  N10 G00 Z50  ;  ", "M06"}, {"N10 G00 Z50 M06 ;"}},
      {{"N10 G00 Z50;;", "M06"}, {"N10 G00 Z50; M06 ;"}},
      // After a fold the stop becomes the line before the next lone block.
      {{"N1 G00 A", "M06", "N2 G00 B", "N3 M00", "M06", "N4 G00 C", "M06"},
       {"N1 G00 A M06", "N2 G00 B M06", "N3 M00", "N4 G00 C M06"}},
      // A kept lone block is the line before the next one.
      {{"N1 G01 X1", "M06", "M06"}, {"N1 G01 X1", "M06", "M06"}},
  };
  for (const auto& [before, after] : cases)
    EXPECT_EQ(Folded(before), after) << testing::PrintToString(before);
}

}  // namespace
