#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/files.h"

namespace {
namespace fs = std::filesystem;

TEST(AppendToFile, CreatesThenAppendsAndReportsFailures) {
  const fs::path folder = fs::temp_directory_path() / ("platform_append_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string log = (folder / "run.log").string();
  ASSERT_TRUE(platform::AppendToFile(log, "one\r\n"));
  ASSERT_TRUE(platform::AppendToFile(log, "two\r\n"));
  EXPECT_EQ(*platform::ReadWholeFile(log), "one\r\ntwo\r\n");
  std::string error;
  EXPECT_FALSE(platform::AppendToFile((folder / "no" / "run.log").string(), "x", &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
  fs::remove_all(folder);
}

}  // namespace
