#include <gtest/gtest.h>

#include "lone_m06_block.h"

namespace {

TEST(IsLoneM06Block, ToolChangeWithAtMostBlockNumberAndEnding) {
  const std::pair<const char*, bool> cases[] = {
      {"M06", true},
      {"N120 M06", true},
      {"N120 M06;", true},
      {"N120 M06 ;", true},
      {"  N120   M06  ", true},
      {"\tM06\t;", true},
      {"T5 M06", false},
      {"N10 T5 M06", false},
      {"M6", false},
      {"N120 M06; ", false},  // the ";" is dropped only as the very last character
      {"N120 M06 ;;", false},
      {"M06 M06", true},      // every occurrence goes
      {"MM0606", false},      // removal joins a new "M06", which stays
      {"m06", false},         // exact case
      {"N M06", true},        // the first non-digit after "N" goes with the number
      {"N12X M06", true},
      {"N12 X M06", false},
      {"", false},
      {";", false},
  };
  for (const auto& [block, lone] : cases) EXPECT_EQ(IsLoneM06Block(block), lone) << block;
}

}  // namespace
