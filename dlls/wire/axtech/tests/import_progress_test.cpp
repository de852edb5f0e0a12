#include <gtest/gtest.h>

#include "import_progress.h"
#include "platform/desktop.h"
#include "testsupport/desktop_scope.h"

namespace axtech {

namespace {

TEST(ImportProgressTexts, PlaceholdersAreFilledWithoutEverFormatting) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"*Query %1 of %2", "*Query 7 of 40"},
      {"%2/%1", "40/7"},
      {"no placeholder", "no placeholder"},
      {"%3 and %s %d %n 100%", "%3 and %s %d %n 100%"},  // unknown ones and printf codes stay text
      {"%1%1", "77"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillPlaceholders(c.text, {"7", "40"}), c.expected) << c.text;
}

TEST(ImportProgressTexts, DurationsInMinutesAndFromAnHourOnInHours) {
  EXPECT_EQ(DurationText(0), "0:00");
  EXPECT_EQ(DurationText(65), "1:05");
  EXPECT_EQ(DurationText(3599), "59:59");
  EXPECT_EQ(DurationText(3600 * 26 + 61), "26:01:01");
  EXPECT_EQ(DurationText(-5), "0:00");
}

}  // namespace

namespace {

// The window after the last query: each phase shows on the query line, and the user's Cancel
// is taken up to the start of the storing, never after it.
TEST(ImportProgressPhases, ShowWhatThePassDoesAndTakeCancelOnlyBeforeTheStoring) {
  const struct {
    PassPhase cancelAt;
    bool taken;
    const char* line;
  } cases[] = {
      {PassPhase::ReadingListFiles, true, "*Preparing the list files..."},
      {PassPhase::Storing, true, "*Storing the technologies..."},
      {PassPhase::WritingListFiles, false, "*Writing the list files..."},
      {PassPhase::CheckingDatabase, false, "*Checking the database..."},
  };
  for (const auto& c : cases) {
    testsupport::DesktopScope scope;
    auto& desktop = platform::TheDesktop();
    {
      ImportProgress progress(nullptr);
      progress.Begin(2);
      ASSERT_TRUE(progress.BeforeQuery(1, "AX3"));
      ASSERT_TRUE(progress.BeforeQuery(2, "AX3"));
      bool going = true;
      for (PassPhase phase : {PassPhase::ReadingListFiles, PassPhase::Storing, PassPhase::WritingListFiles,
                              PassPhase::CheckingDatabase}) {
        if (phase == c.cancelAt) {
          platform::UserEvent escape;
          escape.kind = platform::EventKind::Escape;
          desktop.events.push_back(escape);
          going = progress.Phase(phase);
          // The closing snapshot of a cancelled window shows the phase it was cancelled in.
          if (!going) break;
        } else {
          progress.Phase(phase);
        }
      }
      EXPECT_EQ(going, !c.taken) << c.line;
      EXPECT_EQ(progress.Cancelled(), c.taken) << c.line;
      EXPECT_EQ(desktop.events.size(), c.taken ? 0u : 1u) << c.line;
      progress.End();
    }
    if (c.taken) {
      ASSERT_FALSE(desktop.dialogSnapshots.empty());
      EXPECT_NE(desktop.dialogSnapshots.back().find(c.line), std::string::npos) << desktop.dialogSnapshots.back();
    }
  }
}

}  // namespace

}  // namespace axtech
