// A log kept open for a run: a write that fails part-way leaves no part of itself behind.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/files.h"
#include "testsupport/temp_folder.h"

namespace {
namespace fs = std::filesystem;

TEST(AppendingFile, AFullDiskLeavesNoHalfLine) {
  const testsupport::TempFolder temp;
  const fs::path& folder = temp.path();
  const std::string log = (folder / "run.log").string();
  platform::AppendingFile file;
  ASSERT_TRUE(file.Open(log));
  ASSERT_TRUE(file.Append("first line\r\n"));

  // A file size limit stands in for a full disk: the write crossing it is cut short by the system.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 30;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool written = file.Append("a line that does not fit any more\r\n", &error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_NE(error.find("cannot write " + log), std::string::npos) << error;
  EXPECT_EQ(*platform::ReadWholeFile(log), "first line\r\n");
  // Space again: the log goes on after its last whole line.
  EXPECT_TRUE(file.Append("third\r\n"));
  EXPECT_EQ(*platform::ReadWholeFile(log), "first line\r\nthird\r\n");
  file.Close();
}

}  // namespace
