/*
 * Checks the file and string helpers, each test in its own TempFolder. It covers existence checks
 * that accept backslash paths, whole-file replacement with CRLF lines, folder creation,
 * PrepareNewFileTarget's readiness rules, size-limited reads that report their outcome in
 * FileBytes::status, BoundedCopy, Format, and temporary files written beside a target together
 * with their cleanup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/strings.h"
#include "testsupport/temp_folder.h"

namespace {
namespace fs = std::filesystem;

using Folder = testsupport::TempFolder;

TEST(Files, WindowsFormPathsUseBackslashAsSeparator) {
  Folder folder;
  fs::create_directories(folder.path() / "post" / "wire");
  std::ofstream(folder.path() / "post" / "wire" / "matl49.lst") << "x";
  const std::string windowsForm = folder.path().string() + "\\post\\wire\\matl49.lst";
  // The backslash form of a real path is found as well, and a folder is not reported as a file.
  EXPECT_TRUE(platform::FileExists(windowsForm));
  EXPECT_TRUE(platform::DirectoryExists(folder.path().string() + "\\post"));
  EXPECT_FALSE(platform::FileExists(folder.path().string() + "\\post"));
}

TEST(Files, CrLfLinesReplaceTheFileWhole) {
  Folder folder;
  const std::string target = (folder.path() / "out.lst").string();
  ASSERT_TRUE(platform::WriteCrLfLines(target, {"a", "", "b"}));
  // Every line, the last included, ends in CR LF, and an empty line stays empty.
  EXPECT_EQ(*platform::ReadWholeFile(target), "a\r\n\r\nb\r\n");
  ASSERT_TRUE(platform::WriteCrLfLines(target, {"c"}));
  // The second write replaces the content instead of appending to it.
  EXPECT_EQ(*platform::ReadWholeFile(target), "c\r\n");
  // Only the target remains, so no temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(Files, FailedReplaceKeepsNothingAndSaysWhy) {
  Folder folder;
  std::string error;
  // With the parent folder missing, nothing is written and the error says "cannot write".
  EXPECT_FALSE(platform::ReplaceFile((folder.path() / "no" / "such" / "f").string(), "x", &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
  EXPECT_FALSE(platform::ReadWholeFile((folder.path() / "absent").string(), &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(Files, CreateFolderMakesOneLevel) {
  Folder folder;
  EXPECT_TRUE(platform::CreateFolder((folder.path() / "one").string()));
  // A folder that already exists counts as success; a missing parent makes the call fail, since
  // only one level is made.
  EXPECT_TRUE(platform::CreateFolder((folder.path() / "one").string()));
  EXPECT_FALSE(platform::CreateFolder((folder.path() / "two" / "three").string()));
}

TEST(Files, NewFileTargetGetsItsFoldersAndKeepsWhatIsThere) {
  Folder folder;
  const std::string base = folder.path().string();
  std::string error;
  // Folders in either spelling, several levels at once.
  EXPECT_TRUE(platform::PrepareNewFileTarget(base + "/a/b\\c/new.db", false, &error)) << error;
  EXPECT_TRUE(fs::is_directory(folder.path() / "a" / "b" / "c"));
  EXPECT_FALSE(fs::exists(folder.path() / "a" / "b" / "c" / "new.db"));
  EXPECT_TRUE(platform::PrepareNewFileTarget("relative.db", false, &error)) << error;

  std::ofstream(folder.path() / "a" / "old.db") << "old";
  struct Case {
    std::string path;
    bool replace;
    const char* reason;  // empty: ready
  };
  const Case cases[] = {
      {base + "/a/old.db", false, "old.db exists already (--replace replaces it)"},
      {base + "/a/old.db", true, ""},
      {base + "/a", true, "/a is a folder"},
      {base + "/a/old.db/x.db", true, "old.db is a file, not a folder"},
  };
  for (const Case& c : cases) {
    error.clear();
    // Success is expected exactly when the reason is empty; for that case the find below always
    // matches, so only the return value is tested.
    EXPECT_EQ(platform::PrepareNewFileTarget(c.path, c.replace, &error), *c.reason == '\0') << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
  }
  // Even the call with replace set leaves the existing file's content untouched.
  std::ifstream kept(folder.path() / "a" / "old.db");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
}

TEST(Files, OnlyRegularFilesAreReadAndWithinTheirLimit) {
  Folder folder;
  const std::string file = (folder.path() / "tec.bin").string();
  ASSERT_TRUE(platform::ReplaceFile(file, "0123456789"));
  using Status = platform::FileBytes::Status;

  // A limit equal to the size reads the whole file; one byte less gives TooLarge, no bytes and an
  // error naming the file.
  const platform::FileBytes whole = platform::ReadRegularFile(file, 10);
  EXPECT_EQ(whole.status, Status::Read);
  EXPECT_EQ(whole.bytes, "0123456789");
  const platform::FileBytes tooLarge = platform::ReadRegularFile(file, 9);
  EXPECT_EQ(tooLarge.status, Status::TooLarge);
  EXPECT_TRUE(tooLarge.bytes.empty());
  EXPECT_NE(tooLarge.error.find("tec.bin"), std::string::npos);
  // Reads at most the given count, or the whole file when it is shorter.
  EXPECT_EQ(platform::ReadFileStart(file, 4).bytes, "0123");
  EXPECT_EQ(platform::ReadFileStart(file, 40).bytes, "0123456789");

  // A folder is a file that does not open, for every reader.
  const std::string folderPath = folder.path().string();
  EXPECT_FALSE(platform::IsRegularFile(folderPath));
  EXPECT_TRUE(platform::IsRegularFile(file));
  // Each reader refuses a folder as CannotOpen, not as an empty file.
  const platform::FileBytes ofFolder = platform::ReadRegularFile(folderPath, 1 << 20);
  EXPECT_EQ(ofFolder.status, Status::CannotOpen);
  EXPECT_NE(ofFolder.error.find("cannot open"), std::string::npos);
  EXPECT_EQ(platform::ReadFileStart(folderPath, 20).status, Status::CannotOpen);
  std::string error;
  EXPECT_FALSE(platform::ReadWholeFile(folderPath, &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  EXPECT_EQ(platform::ReadRegularFile((folder.path() / "absent").string(), 10).status, Status::CannotOpen);
}

TEST(Strings, BoundedCopyTruncatesAndTerminates) {
  char buffer[4];
  // A four-byte buffer keeps three characters plus the terminator, and the return value is the
  // count copied.
  EXPECT_EQ(platform::BoundedCopy(buffer, sizeof buffer, "abcdef"), 3u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(platform::BoundedCopy(buffer, sizeof buffer, "x"), 1u);
  EXPECT_STREQ(buffer, "x");
}

TEST(Strings, FormatKeepsCFormatsExact) {
  EXPECT_EQ(platform::Format("%g|%1.2f|%s %s", 0.25, 12.5, "a", "b"), "0.25|12.50|a b");
  // A 5000-character result comes back whole, not cut to a fixed buffer.
  EXPECT_EQ(platform::Format("%s", std::string(5000, 'y').c_str()).size(), 5000u);
}

}  // namespace

namespace {

TEST(Files, TemporaryFilesAreNewEachTimeAndLeftoversOfTheirPatternGo) {
  Folder folder;
  const std::string target = (folder.path() / "matlde.lst").string();
  // Two writers beside one target never share a temporary file.
  const auto first = platform::WriteBeside(target, "one");
  const auto second = platform::WriteBeside(target, "two");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  const struct {
    const char* name;
    bool leftover;
  } files[] = {
      {"matlde.lst.tmpAb12Cd", true},  {"matlde.lst.tmp000000", true}, {"matlde.lst.tmp", false},
      {"matlde.lst.tmpAb12C", false},  {"matlde.lst.tmpAb12Cde", false}, {"matlde.lst.tmpAb-2Cd", false},
      {"wiretde.lst.tmpAb12Cd", false}, {"matlde.lst", false},
  };
  for (const auto& file : files) std::ofstream(folder.path() / file.name) << "x";
  // The two written above follow the pattern too.
  EXPECT_EQ(platform::RemoveLeftoversBeside(target), 4);
  for (const auto& file : files) EXPECT_EQ(fs::exists(folder.path() / file.name), !file.leftover) << file.name;
  EXPECT_FALSE(fs::exists(*first));
  EXPECT_FALSE(fs::exists(*second));
  // A folder of that name is no leftover.
  fs::create_directory(folder.path() / "matlde.lst.tmpFolder");
  // A folder with a matching name is not removed, and a missing folder gives a count of 0.
  EXPECT_EQ(platform::RemoveLeftoversBeside(target), 0);
  EXPECT_EQ(platform::RemoveLeftoversBeside((folder.path() / "missing" / "matlde.lst").string()), 0);
}

}  // namespace
