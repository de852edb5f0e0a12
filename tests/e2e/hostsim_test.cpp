// hostsim's own answers to bad input: exports the plug-in does not define, broken scripts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support.h"

namespace {

using nlohmann::json;

TEST(Hostsim, CallsOnlyExportsThePluginItselfDefines) {
  // abort and free are found through the plug-in's libraries, but are none of its exports.
  for (const char* name : {"abort", "free", "malloc", "ResolveHostService", "VuskReadGlobal$"}) {
    const auto outcome = e2e::Run(std::string(HOSTSIM) + " tecread " + e2e::Quote(name));
    EXPECT_EQ(outcome.exitCode, 2) << name;
    EXPECT_NE(outcome.err.find("has no export '" + std::string(name) + "'"), std::string::npos) << outcome.err;
  }
  const auto own = e2e::Run(std::string(HOSTSIM) + " tecread mstart --string absent.tec");
  EXPECT_EQ(own.exitCode, 0) << own.err;
}

TEST(Hostsim, AnUnbalancedQuoteRunsAndReportsTheLinesBeforeIt) {
  e2e::TempFolder folder;
  e2e::WriteFile(folder / "run.hsim", "load tecread\narg string absent.tec\ncall mstart\narg string \"open\ncall mstart\n");
  const auto outcome =
      e2e::Run("cd " + e2e::Quote(folder.path().string()) + " && " + HOSTSIM + " --script run.hsim");
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.err.find("run.hsim:4: unbalanced double quote"), std::string::npos) << outcome.err;
  const json report = json::parse(outcome.out);
  ASSERT_EQ(report["calls"].size(), 1u);
  EXPECT_EQ(report["calls"][0]["result"], 32000);
}

}  // namespace
