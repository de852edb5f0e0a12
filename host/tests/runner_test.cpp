/*
 * Checks how a Runner handles the event commands of a script. It queues them as user events on the
 * one shared headless desktop, in script order and with their fields. Malformed commands throw
 * ScriptError with their usage or integer message and queue nothing. A dialog snapshot names each
 * event it did not take by the script line that queued it. Each test clears the desktop before and
 * after, because every test shares it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/desktop.h"
#include "platform/ui/dialog.h"
#include "runner.h"
#include "script.h"

namespace {

// If the text has an unbalanced quote, the test fails with the parser's message, and only the
// lines before the bad one are returned.
std::vector<hostsim::ScriptLine> Parse(const std::string& text) {
  std::vector<hostsim::ScriptLine> lines;
  std::string error;
  EXPECT_TRUE(hostsim::ParseScript(text, "test", &lines, &error)) << error;
  return lines;
}

// Fields that an event kind does not set show their defaults: "enter" gives "enter 0 '' -1 0"
// (control 0, index -1, column 0).
std::string Describe(const platform::UserEvent& event) {
  return std::string(platform::EntryOf(event.kind).word) + " " + std::to_string(event.control) + " '" + event.text + "' " + std::to_string(event.index) +
         " " + std::to_string(event.column);
}

TEST(HostsimEvents, ScriptCommandsQueueUserEventsInOrder) {
  platform::TheDesktop().Clear();
  hostsim::Runner runner("");
  runner.Run(Parse(
      "select 2011 \"ONA AX4\"\nselect 2003 \"\"\nselect-index 2002 3\nclick 1\nclick-cell 2006 2 1\n"
      "type 12 abc\nenter\nescape\nclose\nsnapshot\n"));
  std::vector<std::string> queued;
  for (const auto& event : platform::TheDesktop().events) queued.push_back(Describe(event));
  EXPECT_EQ(queued, (std::vector<std::string>{
                        "select 2011 'ONA AX4' -1 0", "select 2003 '' -1 0", "select-index 2002 '' 3 0",
                        "click 1 '' -1 0", "click-cell 2006 '' 2 1", "type 12 'abc' -1 0", "enter 0 '' -1 0",
                        "escape 0 '' -1 0", "close 0 '' -1 0", "snapshot 0 '' -1 0"}));
  // Events no dialog took are reported.
  EXPECT_EQ(runner.Report()["events_left"], 10);
  // No dialog ran, so all ten events are still queued; clearing keeps them out of later tests.
  platform::TheDesktop().Clear();
}

TEST(HostsimEvents, MalformedEventCommandsAreRefusedWithTheirUsage) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"select 2011", "usage: select CONTROL_ID TEXT"},
      {"select-index 2002 x", "'x' is not an integer"},
      {"click-cell 2006 1", "usage: click-cell CONTROL_ID ROW COLUMN"},
      {"click", "usage: click CONTROL_ID"},
      {"click OK", "'OK' is not an integer"},
      {"enter now", "usage: enter"},
      {"wait-query", "usage: wait-query K"},
      {"type 12", "usage: type CONTROL_ID TEXT"},
      {"select-index 2002", "usage: select-index CONTROL_ID INDEX"},
  };
  // A fresh desktop and Runner for each case, so the final emptiness check sees only what the
  // malformed line queued.
  for (const auto& [line, message] : cases) {
    platform::TheDesktop().Clear();
    hostsim::Runner runner("");
    try {
      runner.Run(Parse(line));
      ADD_FAILURE() << line << " was accepted";
    } catch (const hostsim::ScriptError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
    EXPECT_TRUE(platform::TheDesktop().events.empty()) << line;
  }
}

// A snapshot names an event the dialog did not take as the script line that queued it, so a
// failing run's snapshot can be pasted back into a script.
TEST(HostsimEvents, ASnapshotNamesEveryEventKindAsItsScriptLine) {
  const std::vector<std::string> lines = {
      "select 2011 \"ONA AX4\"", "select-index 2002 3", "click 1", "click-cell 2006 2 1", "type 12 \"abc\"",
      "enter", "escape", "close", "snapshot", "wait-query 4"};
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  platform::TheDesktop().Clear();
  hostsim::Runner runner("");
  runner.Run(Parse(script));
  std::set<platform::EventKind> kinds;
  // The dialog is ended with Cancel before any event reaches it, so the expected names treat every
  // event as ignored and recorded in the snapshot.
  platform::ui::Dialog dialog({100, "*Ended", 0, 0, 100, 60, "MS Shell Dlg", 8, {}});
  dialog.Create();
  dialog.EndDialog(platform::ui::kIdCancel);
  while (auto event = platform::TheDesktop().NextEvent()) {
    kinds.insert(event->kind);
    dialog.HandleEvent(*event);
  }
  // The lines must cover every entry of kEventKinds, so a new event kind needs a new line here.
  EXPECT_EQ(kinds.size(), std::size(platform::kEventKinds));
  std::vector<std::string> named;
  const nlohmann::json snapshot = nlohmann::json::parse(dialog.SnapshotJson());
  for (const auto& ignored : snapshot["ignored_events"]) named.push_back(ignored["event"]);
  // The names match the lines exactly, quotes included: "abc" reaches the event as bare text, yet
  // it comes back as `type 12 "abc"`.
  EXPECT_EQ(named, lines);
  platform::TheDesktop().Clear();
}

}  // namespace
