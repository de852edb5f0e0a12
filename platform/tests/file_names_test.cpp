/*
 * Checks the path-text helpers with tables of input and expected text: ChangeFileExtension,
 * ExtractFileName and IncludeTrailingPathDelimiter. Each of them treats '/', '\' and a drive colon
 * as ending the folder part, so Windows paths work on any platform.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_names.h"

namespace {

TEST(FileNames, ChangeFileExtensionLooksAtTheLastDotOfTheFileNamePart) {
  // A dot inside a folder name is ignored; any extension, in any case, is replaced; ".hidden"
  // counts as an extension, so it becomes ".tap".
  const std::pair<const char*, const char*> cases[] = {
      {"prog.nc", "prog.tap"},
      {"prog", "prog.tap"},
      {"prog.tap", "prog.tap"},
      {"a.b.c", "a.b.tap"},
      {"prog.", "prog.tap"},
      {".hidden", ".tap"},
      {"/work/v1.2/prog", "/work/v1.2/prog.tap"},
      {"C:\\jobs.old\\prog", "C:\\jobs.old\\prog.tap"},
      {"C:\\jobs\\prog.NC", "C:\\jobs\\prog.tap"},
      {"C:prog", "C:prog.tap"},
      {"", ".tap"},
  };
  for (const auto& [path, changed] : cases)
    EXPECT_EQ(platform::ChangeFileExtension(path, ".tap"), changed) << path;
}

TEST(FileNames, ExtractFileNameDropsTheFolder) {
  // A path that ends in a separator has an empty file name.
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/tdbwire", "tdbwire"}, {"C:\\VUSK\\tdbwire.exe", "tdbwire.exe"}, {"C:list.lst", "list.lst"},
      {"tdbwire", "tdbwire"},          {"/work/", ""},                           {"", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(platform::ExtractFileName(path), name) << path;
}

TEST(FileNames, IncludeTrailingPathDelimiterAddsTheSeparatorTheFolderUses) {
  const std::string own(1, static_cast<char>(std::filesystem::path::preferred_separator));
  // A separator is added only when the text lacks one at the end, matching the kind the path uses
  // ('/' when both kinds appear); a bare name gets the platform's own separator and an empty text
  // stays empty.
  const std::pair<std::string, std::string> cases[] = {
      {"/tmp/w2", "/tmp/w2/"},       {"/tmp/w2/", "/tmp/w2/"},     {"C:\\w\\w2", "C:\\w\\w2\\"},
      {"C:\\w\\w2\\", "C:\\w\\w2\\"}, {"a\\b/c", "a\\b/c/"},       {"work", "work" + own},
      {"", ""},
  };
  for (const auto& [folder, withSeparator] : cases)
    EXPECT_EQ(platform::IncludeTrailingPathDelimiter(folder), withSeparator) << folder;
}

}  // namespace
