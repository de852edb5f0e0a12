/*
 * Checks how the run log is written at each verbosity and how a log or mapping file that cannot be
 * written ends the run. It also checks how the mapping files are created with defaults or read
 * back from the work folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "mapping_files.h"
#include "platform/files.h"
#include "test_run.h"

namespace tdbwire {
namespace {

using testing::TestRun;

std::string LogFile(const TestRun& test) { return platform::ReadWholeFile(test.run.LogPath()).value_or("<none>"); }

TEST(RunLog, NormalVerbosityStartsTheFileAnewThenAppends) {
  TestRun test("");
  platform::ReplaceFile(test.run.LogPath(), "old run\r\n");
  test.run.Log("727 FormActivate");
  EXPECT_EQ(LogFile(test), "727 FormActivate\r\n");
  test.run.Log("643 Button1Click");
  EXPECT_EQ(LogFile(test), "727 FormActivate\r\n643 Button1Click\r\n");
  platform::RemoveFile(test.run.LogPath());  // a vanished file is written whole again
  test.run.Log("three");
  // The rewritten file holds every entry of this run, not only the newest one.
  EXPECT_EQ(LogFile(test), "727 FormActivate\r\n643 Button1Click\r\nthree\r\n");
}

TEST(RunLog, VerbosityOneWritesTheWholeLogOnlyWhenRaisedAndNoFileExists) {
  TestRun test("1");
  test.run.Log("one");
  test.run.Log("two");
  // At verbosity 1, entries are held back and no file is written.
  EXPECT_EQ(LogFile(test), "<none>");
  test.run.SetVerbosity("2");
  test.run.Log("closing");
  EXPECT_EQ(LogFile(test), "one\r\ntwo\r\nclosing\r\n");
}

TEST(RunLog, VerbosityOneAppendsOnlyTheClosingMessageToAnOldLog) {
  TestRun test("1");
  platform::ReplaceFile(test.run.LogPath(), "old run\r\n");
  test.run.Log("one");
  test.run.SetVerbosity("2");
  test.run.Log("closing");
  // The held-back entries are dropped: the old log gains only the entry made after the verbosity
  // was raised.
  EXPECT_EQ(LogFile(test), "old run\r\nclosing\r\n");
}

TEST(RunLog, AnUnwritableLogEndsTheRunWithTheReasonOnceTheWorkFolderHasPassedItsTest) {
  TestRun test("");
  std::filesystem::create_directory(test.run.LogPath());  // a folder where the file should be
  // Before the write test the cause may be the work folder itself: its test speaks first.
  EXPECT_NO_THROW(test.run.Log("727 FormActivate"));
  EXPECT_NO_THROW(test.run.Log("more"));
  EXPECT_TRUE(test.Messages().empty());
  // StorageChecked reports the failure that Log held back, as one message naming the log path.
  EXPECT_THROW(test.run.StorageChecked(), RunEnded);
  ASSERT_EQ(test.Messages().size(), 1u);
  EXPECT_NE(test.Messages()[0].find("cannot write " + test.run.LogPath()), std::string::npos);

  // After the test a log failure ends the run at once.
  TestRun later("");
  later.run.StorageChecked();
  std::filesystem::create_directory(later.run.LogPath());
  EXPECT_THROW(later.run.Log("727 FormActivate"), RunEnded);
  EXPECT_EQ(later.Messages().size(), 1u);
}

TEST(MappingFiles, MissingFilesAreWrittenWithTheDefaultsAndAnnounced) {
  TestRun test;
  const Mappings mappings = PrepareMappings(test.run);
  EXPECT_EQ(mappings.wire, DefaultWireMapping());
  EXPECT_EQ(mappings.machine.size(), 10u);
  const std::string wirePath = test.run.WorkFolder() + kWireMappingFile;
  const std::string machinePath = test.run.WorkFolder() + kMachineMappingFile;
  EXPECT_EQ(test.Messages(), (std::vector<std::string>{"Drahtliste wurde neu gespeichert : \n\r" + wirePath,
                                                       "Drahtliste wurde neu gespeichert : \n\r" + machinePath}));
  // The 47 characters cover the header line and the first row with their CRLF endings: 30 + 2 + 13
  // + 2.
  EXPECT_EQ(platform::ReadWholeFile(machinePath)->substr(0, 47), "GF_Machine_Number,Machine_Name\r\n128,CUTx000 S\r\n");
  // The second call reads the files it wrote and returns the same defaults.
  EXPECT_EQ(PrepareMappings(test.run).wire, DefaultWireMapping());
  EXPECT_EQ(test.Messages().size(), 2u);  // the second time both files exist
}

TEST(MappingFiles, ExistingFilesReplaceTheDefaultsWithoutTrailingEmptyLines) {
  TestRun test;
  platform::ReplaceFile(test.run.WorkFolder() + kWireMappingFile, "20,My Brass,0,0,1\r\n\r\n7,x,0,0,1\r\n\r\n\r\n");
  platform::ReplaceFile(test.run.WorkFolder() + kMachineMappingFile, "");
  const Mappings mappings = PrepareMappings(test.run);
  // Trailing empty lines are dropped, but an empty line between rows is kept.
  EXPECT_EQ(mappings.wire, (TextLines{"20,My Brass,0,0,1", "", "7,x,0,0,1"}));
  // An empty file still counts as present, so no defaults are written and no message is shown.
  EXPECT_TRUE(mappings.machine.empty());
  EXPECT_TRUE(test.Messages().empty());
}

TEST(MappingFiles, AMappingFileThatCannotBeWrittenEndsTheRun) {
  TestRun test;
  std::filesystem::create_directory(test.run.WorkFolder() + kMachineMappingFile);
  EXPECT_THROW(PrepareMappings(test.run), RunEnded);
  // The wire file is handled first, so it is written before the machine file fails.
  ASSERT_EQ(test.Messages().size(), 2u);  // the wire file was still written and announced
  EXPECT_NE(test.Messages()[1].find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace tdbwire
