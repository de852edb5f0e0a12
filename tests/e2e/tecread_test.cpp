// mstart run by the stand-in host with the built tecread plug-in on real TEC files.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support.h"

namespace {

using nlohmann::json;

// Runs the script from inside the folder, so relative names such as one.tec resolve there. It
// checks the exit code and returns standard output parsed as the JSON report, so output that is
// not JSON throws.
json RunScript(const e2e::TempFolder& folder, const std::string& script, int expectedExit = 0) {
  e2e::WriteFile(folder / "run.hsim", script);
  const auto outcome =
      e2e::Run("cd " + e2e::Quote(folder.path().string()) + " && " + HOSTSIM + " --script run.hsim");
  EXPECT_EQ(outcome.exitCode, expectedExit) << outcome.err;
  return json::parse(outcome.out);
}

// Has TECGEN write a TEC file with the given count of entries and bytes after them. A failed
// ASSERT here returns only from this helper, so the calling test goes on.
void MakeTec(const e2e::TempFolder& folder, const std::string& name, int entries, int trailing = 0) {
  const auto outcome = e2e::Run(std::string(TECGEN) + " " + e2e::Quote((folder / name).string()) + " " +
                                std::to_string(entries) + " " + std::to_string(trailing));
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
}

TEST(TecreadEndToEnd, ThreeHundredByteFileGivesBlock32000WithOneEntry) {
  e2e::TempFolder folder;
  MakeTec(folder, "one.tec", 1, 16);  // 213 + 71 + 16 = 300 bytes
  const json report = RunScript(folder, "load tecread\narg string one.tec\ncall mstart\n");
  // The first free id is 32000 when no block exists yet.
  EXPECT_EQ(report["calls"][0]["result"], 32000);
  // N, code, value, byte 65, word 24 scaled, byte 23, byte 69.
  EXPECT_EQ(report["blocks"]["32000"], json::parse("[1, 1, 0.0037, 3, 25, 7, 9]"));
}

TEST(TecreadEndToEnd, NewBlockTakesTheFirstFreeId) {
  e2e::TempFolder folder;
  MakeTec(folder, "one.tec", 2);
  // Blocks 32000 and 32001 are taken beforehand, so the new block must skip both.
  const json report =
      RunScript(folder, "load tecread\nblock 32000\nblock 32001\narg string one.tec\ncall mstart\n");
  EXPECT_EQ(report["calls"][0]["result"], 32002);
  EXPECT_EQ(report["blocks"]["32002"][0], 2);
  // One count, two values per entry and four trailing values: 2 entries give 1 + 4 + 4 = 9, that
  // is 2 * 2 + 5.
  EXPECT_EQ(report["blocks"]["32002"].size(), 2u * 2 + 5);
}

TEST(TecreadEndToEnd, MissingFileStillCreatesABlockStartingWithMinus123) {
  e2e::TempFolder folder;
  const json report = RunScript(folder, "load tecread\narg string absent.tec\ncall mstart\n");
  EXPECT_EQ(report["calls"][0]["result"], 32000);
  // A file that cannot be read still yields a five-value block with -123 in front. Unlike an
  // overlong path, it shows no message box.
  EXPECT_EQ(report["blocks"]["32000"], json::parse("[-123, 0, 0, 0, 0]"));
  EXPECT_TRUE(report["message_boxes"].empty());
}

TEST(TecreadEndToEnd, HeaderOnlyFileGivesFiveInts) {
  e2e::TempFolder folder;
  MakeTec(folder, "empty.tec", 0);
  const json report = RunScript(folder, "load tecread\narg string empty.tec\ncall mstart\n");
  // Zero entries leave the count and the four trailing values.
  EXPECT_EQ(report["blocks"]["32000"], json::parse("[0, 3, 25, 7, 9]"));
}

TEST(TecreadEndToEnd, RefusedBlockGivesResultZeroAndWritesNothing) {
  e2e::TempFolder folder;
  MakeTec(folder, "one.tec", 1);
  // create-fails makes the host refuse the block, so mstart returns 0 and no block is recorded.
  const json report = RunScript(folder, "load tecread\ncreate-fails\narg string one.tec\ncall mstart\n");
  EXPECT_EQ(report["calls"][0]["result"], 0);
  EXPECT_TRUE(report["blocks"].empty());
}

TEST(TecreadEndToEnd, OverlongPathIsRejectedWithAMessage) {
  e2e::TempFolder folder;
  // A 5000-character path gives result 0, exactly one message box and no block.
  const json report =
      RunScript(folder, "load tecread\narg string " + std::string(5000, 'a') + "\ncall mstart\n");
  EXPECT_EQ(report["calls"][0]["result"], 0);
  EXPECT_EQ(report["message_boxes"].size(), 1u);
  EXPECT_TRUE(report["blocks"].empty());
}

TEST(HostsimEndToEnd, BadInputEndsWithAClearErrorAndNonZeroExit) {
  e2e::TempFolder folder;
  const std::pair<std::string, std::string> cases[] = {
      {"load no_such_plugin\n", "cannot load plug-in"},
      {"load tecread\ncall no_such_export\n", "has no export 'no_such_export'"},
      {"frobnicate\n", "unknown command 'frobnicate'"},
      {"arg int twelve\n", "'twelve' is not an integer"},
      {"arg string \"open\n", "unbalanced double quote"},
  };
  // Every case must end with exit code 2 and name its reason on standard error.
  for (const auto& [script, reason] : cases) {
    e2e::WriteFile(folder / "bad.hsim", script);
    const auto outcome = e2e::Run(std::string(HOSTSIM) + " --script " + e2e::Quote((folder / "bad.hsim").string()));
    EXPECT_EQ(outcome.exitCode, 2) << script;
    EXPECT_NE(outcome.err.find(reason), std::string::npos) << script << " -> " << outcome.err;
  }
}

TEST(HostsimEndToEnd, WrongArgumentTypeIsReportedAsAFault) {
  e2e::TempFolder folder;
  // Exit code 3 means a call faulted: mstart was given an int where it reads a string.
  const json report = RunScript(folder, "load tecread\narg int 5\ncall mstart\n", 3);
  ASSERT_TRUE(report["calls"][0].contains("faults"));
  EXPECT_NE(report["calls"][0]["faults"][0].get<std::string>().find("asked for a string"), std::string::npos);
}

TEST(HostsimEndToEnd, CommandLineRunsOneCall) {
  e2e::TempFolder folder;
  MakeTec(folder, "one.tec", 1);
  // The command-line form runs one call. --block 32000 creates that block first, so the result is
  // 32001.
  const auto outcome = e2e::Run(std::string(HOSTSIM) + " tecread mstart --block 32000 --string " +
                                e2e::Quote((folder / "one.tec").string()));
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(json::parse(outcome.out)["calls"][0]["result"], 32001);
}

TEST(HostsimEndToEnd, CallsOnlyExportsThePluginItselfDefines) {
  // abort and free are found through the plug-in's libraries, but are none of its exports.
  for (const char* name : {"abort", "free", "malloc", "ResolveHostService", "VuskReadGlobal$"}) {
    // Library symbols and other non-exported names are refused as missing exports, with exit code
    // 2.
    const auto outcome = e2e::Run(std::string(HOSTSIM) + " tecread " + e2e::Quote(name));
    EXPECT_EQ(outcome.exitCode, 2) << name;
    EXPECT_NE(outcome.err.find("has no export '" + std::string(name) + "'"), std::string::npos) << outcome.err;
  }
  // No folder is given, so absent.tec is looked up in the current directory and is missing there.
  // The call still succeeds.
  const auto own = e2e::Run(std::string(HOSTSIM) + " tecread mstart --string absent.tec");
  EXPECT_EQ(own.exitCode, 0) << own.err;
}

TEST(HostsimEndToEnd, AnUnbalancedQuoteRunsAndReportsTheLinesBeforeIt) {
  e2e::TempFolder folder;
  e2e::WriteFile(folder / "run.hsim", "load tecread\narg string absent.tec\ncall mstart\narg string \"open\ncall mstart\n");
  const auto outcome =
      e2e::Run("cd " + e2e::Quote(folder.path().string()) + " && " + HOSTSIM + " --script run.hsim");
  EXPECT_EQ(outcome.exitCode, 2);
  // The error names the script and the line where the quote opens.
  EXPECT_NE(outcome.err.find("run.hsim:4: unbalanced double quote"), std::string::npos) << outcome.err;
  const json report = json::parse(outcome.out);
  // Only the call before the bad line ran, and its report is still printed.
  ASSERT_EQ(report["calls"].size(), 1u);
  EXPECT_EQ(report["calls"][0]["result"], 32000);
}

}  // namespace
