// The setting that bounds a connection's wait for another one's lock.
#include <gtest/gtest.h>

#include <optional>

#include "../../src/db_wait.h"

namespace {

TEST(WaitSetting, OnlyWholeNumbersFromZeroTo86400AreTaken) {
  const struct {
    const char* text;
    std::optional<unsigned> seconds;
  } cases[] = {
      {"0", 0u},           {"30", 30u},     {" 5 ", 5u},           {"86400", 86400u},     {"0000086400", 86400u},
      {"86401", {}},       {"999999", {}},  {"9999999", {}},       {"99999999999999999999", {}},
      {"junk", {}},        {"", {}},        {"  ", {}},            {"-1", {}},            {"2.5", {}},
      {"+3", {}},          {"3s", {}},      {"1e3", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::db::ParseWaitSetting(c.text), c.seconds) << '"' << c.text << '"';
}

}  // namespace
