// Replacing a file that a reader holds open without sharing its deletion: the move is tried
// again until the reader lets go, and fails with the reason when it never does.
#include <windows.h>
#undef ReplaceFile  // a macro of the system headers, a function of ours

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/files.h"
#include "testsupport/temp_folder.h"

namespace {

std::string TargetIn(const std::filesystem::path& folder) { return (folder / "held.lst").string(); }

HANDLE HoldWithoutSharingDeletion(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

struct HeldTarget : ::testing::Test {
  // One folder per test: the tests may run at the same time.
  testsupport::TempFolder temp;
  std::filesystem::path folder = temp.path();
  void SetUp() override { ASSERT_TRUE(platform::ReplaceFile(TargetIn(folder), "old")); }
};

TEST_F(HeldTarget, ReplacedOnceTheReaderLetsGo) {
  const HANDLE reader = HoldWithoutSharingDeletion(TargetIn(folder));
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  std::thread release([reader] {
    Sleep(200);
    CloseHandle(reader);
  });
  std::string error;
  EXPECT_TRUE(platform::ReplaceFile(TargetIn(folder), "new", &error)) << error;
  release.join();
  EXPECT_EQ(platform::ReadWholeFile(TargetIn(folder)), "new");
}

TEST_F(HeldTarget, AReaderThatNeverLetsGoLeavesTheOldFileAndNoTemporary) {
  const HANDLE reader = HoldWithoutSharingDeletion(TargetIn(folder));
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  std::string error;
  EXPECT_FALSE(platform::ReplaceFile(TargetIn(folder), "new", &error));
  CloseHandle(reader);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(platform::ReadWholeFile(TargetIn(folder)), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

}  // namespace
