/*
 * Checks that AppendToFile creates the file and that a second write lands after the first. It also
 * checks that writing into a folder that does not exist fails, with an error containing "cannot
 * write".
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "testsupport/temp_folder.h"

namespace {
namespace fs = std::filesystem;

TEST(AppendToFile, CreatesThenAppendsAndReportsFailures) {
  const testsupport::TempFolder temp;
  const fs::path& folder = temp.path();
  const std::string log = (folder / "run.log").string();
  ASSERT_TRUE(platform::AppendToFile(log, "one\r\n"));
  ASSERT_TRUE(platform::AppendToFile(log, "two\r\n"));
  EXPECT_EQ(*platform::ReadWholeFile(log), "one\r\ntwo\r\n");
  std::string error;
  EXPECT_FALSE(platform::AppendToFile((folder / "no" / "run.log").string(), "x", &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
