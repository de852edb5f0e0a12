#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/files.h"
#include "platform/strings.h"

namespace {
namespace fs = std::filesystem;

struct Folder {
  fs::path path = fs::temp_directory_path() / ("platform_files_" + std::to_string(::getpid()));
  Folder() { fs::create_directories(path); }
  ~Folder() { fs::remove_all(path); }
};

TEST(Files, WindowsFormPathsUseBackslashAsSeparator) {
  Folder folder;
  fs::create_directories(folder.path / "post" / "wire");
  std::ofstream(folder.path / "post" / "wire" / "matl49.lst") << "x";
  const std::string windowsForm = folder.path.string() + "\\post\\wire\\matl49.lst";
  EXPECT_TRUE(platform::FileExists(windowsForm));
  EXPECT_TRUE(platform::DirectoryExists(folder.path.string() + "\\post"));
  EXPECT_FALSE(platform::FileExists(folder.path.string() + "\\post"));
}

TEST(Files, CrLfLinesReplaceTheFileWhole) {
  Folder folder;
  const std::string target = (folder.path / "out.lst").string();
  ASSERT_TRUE(platform::WriteCrLfLines(target, {"a", "", "b"}));
  EXPECT_EQ(*platform::ReadWholeFile(target), "a\r\n\r\nb\r\n");
  ASSERT_TRUE(platform::WriteCrLfLines(target, {"c"}));
  EXPECT_EQ(*platform::ReadWholeFile(target), "c\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
}

TEST(Files, FailedReplaceKeepsNothingAndSaysWhy) {
  Folder folder;
  std::string error;
  EXPECT_FALSE(platform::ReplaceFile((folder.path / "no" / "such" / "f").string(), "x", &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
  EXPECT_FALSE(platform::ReadWholeFile((folder.path / "absent").string(), &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(Files, CreateFolderMakesOneLevel) {
  Folder folder;
  EXPECT_TRUE(platform::CreateFolder((folder.path / "one").string()));
  EXPECT_TRUE(platform::CreateFolder((folder.path / "one").string()));
  EXPECT_FALSE(platform::CreateFolder((folder.path / "two" / "three").string()));
}

TEST(Strings, BoundedCopyTruncatesAndTerminates) {
  char buffer[4];
  EXPECT_EQ(platform::BoundedCopy(buffer, sizeof buffer, "abcdef"), 3u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(platform::BoundedCopy(buffer, sizeof buffer, "x"), 1u);
  EXPECT_STREQ(buffer, "x");
}

TEST(Strings, FormatKeepsCFormatsExact) {
  EXPECT_EQ(platform::Format("%g|%1.2f|%s %s", 0.25, 12.5, "a", "b"), "0.25|12.50|a b");
  EXPECT_EQ(platform::Format("%s", std::string(5000, 'y').c_str()).size(), 5000u);
}

}  // namespace
