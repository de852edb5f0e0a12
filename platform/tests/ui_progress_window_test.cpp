// The progress window headless: the work shows steps, the queued user events decide whether
// and where it stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/ui/progress_window.h"
#include "testsupport/desktop_scope.h"

namespace {
using namespace platform::ui;
using platform::UserEvent;

using platform::EventKind;

// Builds one queued user event. Index holds the step for a wait query and is -1 otherwise.
UserEvent Event(EventKind kind, int control = 0, int index = -1) {
  UserEvent event;
  event.kind = kind;
  event.control = control;
  event.index = index;
  return event;
}
// The step in a wait query matches the step Work checks with Awaited.
UserEvent WaitQuery(int step) { return Event(EventKind::WaitQuery, 0, step); }

class ProgressWindowTest : public ::testing::Test {
 protected:
  // Sets up the headless desktop for the test's length. Its event queue and snapshot list are what
  // the tests fill and inspect.
  testsupport::DesktopScope desktop_;

  // Ten steps; like a real caller it shows step 1 and the steps a script waits for. Returns the
  // step at which the user stopped the work, 0 when it ran to the end.
  static long Work(ProgressWindow& window) {
    window.Open(10);
    for (long step = 1; step <= 10; ++step) {
      // Steps no wait query names are skipped, so only step 1 and awaited steps call Show and can
      // stop the work.
      if (step != 1 && !window.Awaited(step)) continue;
      // The count is twice the step, so a snapshot's count shows which step was last shown: a stop
      // at step 4 gives 8.
      window.Show(step, 2 * step, {"line " + std::to_string(step)});
      if (window.StopAsked()) return step;
    }
    return 0;
  }
};

// Builds the progress fragment expected in a snapshot's JSON. Steps is fixed at 10 to match Work.
std::string Progress(long step, long count, long updates) {
  return "\"progress\":{\"step\":" + std::to_string(step) + ",\"steps\":10,\"count\":" + std::to_string(count) +
         ",\"updates\":" + std::to_string(updates) + "}";
}

TEST_F(ProgressWindowTest, StopsWhereTheUserCancelsAndNeverWhenEventsRunOut) {
  // Enter is consumed without stopping, so the later Escape at step 3 decides. A wait for step 20
  // is never reached, so the work runs to the end and both queued events stay.
  const struct {
    const char* name;
    std::vector<UserEvent> events;
    long stoppedAt;
    std::size_t eventsLeft;
  } cases[] = {
      {"no events: the user does nothing", {}, 0, 0},
      {"Escape before anything", {Event(EventKind::Escape)}, 1, 0},
      {"the close box at step 4", {WaitQuery(4), Event(EventKind::Close)}, 4, 0},
      {"the Cancel button at step 7", {WaitQuery(7), Event(EventKind::Click, kIdCancel)}, 7, 0},
      {"Enter does not stop the work", {Event(EventKind::Enter), WaitQuery(3), Event(EventKind::Escape)}, 3, 0},
      {"a wait past the last step keeps what follows", {WaitQuery(20), Event(EventKind::Escape)}, 0, 2},
  };
  for (const auto& c : cases) {
    // Clearing gives each case an empty queue and no snapshots from the case before.
    platform::TheDesktop().Clear();
    for (const UserEvent& event : c.events) platform::TheDesktop().events.push_back(event);
    ProgressWindow window({"*Working", "*Cancel"}, nullptr);
    EXPECT_EQ(Work(window), c.stoppedAt) << c.name;
    window.Close();
    EXPECT_EQ(platform::TheDesktop().events.size(), c.eventsLeft) << c.name;
    const auto& snapshots = platform::TheDesktop().dialogSnapshots;
    ASSERT_EQ(snapshots.size(), 2u) << c.name;  // the first update and the close
    EXPECT_NE(snapshots[0].find("\"moment\":\"open\""), std::string::npos) << c.name;
    // Result 2 marks a stopped run and result 1 a run to the end.
    EXPECT_NE(snapshots[1].find(std::string("\"result\":") + (c.stoppedAt ? "2" : "1")), std::string::npos) << c.name;
    const long last = c.stoppedAt ? c.stoppedAt : 1;
    // Updates counts the Show calls. A stop at step 1, or a run with no awaited step, shows only
    // step 1, giving 1. A stop at step 7 shows steps 1 and 7, giving 2.
    EXPECT_NE(snapshots[1].find(Progress(last, 2 * last, last == 1 ? 1 : 2)), std::string::npos) << snapshots[1];
  }
}

TEST_F(ProgressWindowTest, SnapshotsShowTheLinesTheBarAndTheCounts) {
  // The Snapshot event queued behind the wait for step 2 adds one snapshot between the opening and
  // the closing one, so three in all.
  for (const UserEvent& event : {WaitQuery(2), Event(EventKind::Snapshot), WaitQuery(5), Event(EventKind::Escape)})
    platform::TheDesktop().events.push_back(event);
  ProgressWindow window({"*Working", "*Cancel"}, nullptr);
  EXPECT_EQ(Work(window), 5);
  window.Close();
  const auto& snapshots = platform::TheDesktop().dialogSnapshots;
  ASSERT_EQ(snapshots.size(), 3u);
  EXPECT_NE(snapshots[0].find(Progress(1, 2, 1)), std::string::npos) << snapshots[0];
  EXPECT_NE(snapshots[1].find(Progress(2, 4, 2)), std::string::npos) << snapshots[1];
  EXPECT_NE(snapshots[1].find("\"text\":\"line 2\""), std::string::npos) << snapshots[1];
  EXPECT_NE(snapshots[1].find("\"kind\":\"progress-bar\",\"text\":\"\",\"enabled\":true,\"visible\":true,"
                              "\"position\":2,\"range\":[0,10]"),
            std::string::npos)
      << snapshots[1];
  // By step 5 Show has run for steps 1, 2 and 5, so updates is 3 and count is 10.
  EXPECT_NE(snapshots[2].find(Progress(5, 10, 3)), std::string::npos) << snapshots[2];
  EXPECT_NE(snapshots[2].find("\"caption\":\"*Working\""), std::string::npos);
}

TEST_F(ProgressWindowTest, BarHoldsItsPositionInsideTheRange) {
  // The bar keeps its position inside its range: 12 becomes 10, -3 becomes 0, and narrowing the
  // range to 0 to 5 pulls 7 down to 5.
  ProgressBar bar({kIdCancel, ControlKind::ProgressBar, "", 0, 0, 10, 10});
  bar.SetRange(0, 10);
  bar.SetPos(12);
  EXPECT_EQ(bar.GetPos(), 10);
  bar.SetPos(-3);
  EXPECT_EQ(bar.GetPos(), 0);
  bar.SetPos(7);
  bar.SetRange(0, 5);
  EXPECT_EQ(bar.GetPos(), 5);
}

}  // namespace
