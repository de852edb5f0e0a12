#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "testsupport/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// A log opened anew by a later run goes on after what the earlier run wrote.
TEST(AppendingFile, CreatesThenAppendsAcrossOpeningsAndReportsFailures) {
  const testsupport::TempFolder temp;
  const fs::path& folder = temp.path();
  const std::string log = (folder / "run.log").string();
  for (const char* line : {"one\r\n", "two\r\n"}) {
    platform::AppendingFile file;
    ASSERT_TRUE(file.Open(log));
    ASSERT_TRUE(file.Append(line));
  }
  EXPECT_EQ(*platform::ReadWholeFile(log), "one\r\ntwo\r\n");
  platform::AppendingFile file;
  std::string error;
  EXPECT_FALSE(file.Open((folder / "no" / "run.log").string(), &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_FALSE(file.IsOpen());
}

}  // namespace
