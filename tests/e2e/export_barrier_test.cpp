// Nothing a plug-in meets ends the host: a fault thrown inside each export (the test seam
// armed by hostsim's "fault" command) and hostile files in the place of inputs.
// hostsim must go on, show the reason once and receive the export's neutral result.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

json RunScript(const e2e::TempFolder& folder, const std::string& script) {
  e2e::WriteFile(folder / "run.hsim", script);
  const auto outcome = e2e::Run("cd " + e2e::Quote(folder.path().string()) + " && timeout 20 " + HOSTSIM +
                                " --script run.hsim");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  return outcome.out.empty() ? json::object() : json::parse(outcome.out);
}

int CountMessages(const json& report, const std::string& text) {
  int count = 0;
  for (const auto& box : report["message_boxes"]) count += box["text"] == text;
  return count;
}

const char* kOnaGlobals =
    "global $_root_dir ./\nglobal $_USER_DATA_POST_DATA post/\nglobal $_Country de\n"
    "global $_ONA_DB_DataSubPath ona\nglobal $_ONA_DBFileName technology.mdb\nglobal $_MACHINE_MODEL ONA_AX3\n";
const char* kOnaArguments =
    "arg int 1\narg int 100\narg string de\narg int 0\narg double 10\narg int 1\narg double 0.25\narg int 1\n"
    "arg string x\narg string y\n";
const char* kFanucArguments = "arg int -1\narg int 100\narg string 01\n";

struct FaultCase {
  const char* name;
  const char* plugin;
  const char* call;       // the call line, with "returns" where the export returns its result
  const char* setUp;      // globals and arguments before the call
  const char* fault;      // the fault command
  const char* message;    // the one message box the barrier shows
};

TEST(ExportBarrier, AFaultInEachExportIsShownOnceAndTheHostGoesOn) {
  const FaultCase cases[] = {
      {"mstart", "tecread", "call mstart", "arg string absent.tec\n", "fault VuskMacroVdmCreate",
       "mstart stopped: out of memory"},
      {"ona_import", "axtech", "call ona_import returns", kOnaGlobals, "fault VuskReadGlobal$ error",
       "ona_import stopped: test fault in VuskReadGlobal$"},
      {"ona_checkreg", "axtech", "call ona_checkreg", "arg string ONA\narg string SOFTWARE\\ONA\n",
       "fault VuskNexlexLoadString other 2", "ona_checkreg stopped: unknown error"},
      {"ona_start", "axtech", "call ona_start", kOnaGlobals, "fault VuskNexlexLoadString other",
       "ona_start stopped: unknown error"},
      {"Fanuc_Start", "robotech", "call Fanuc_Start", "global $_USER_DATA_POST_DATA post/\n",
       "fault VuskNexlexLoadString other", "Fanuc_Start stopped: unknown error"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::TempFolder folder;
    fs::create_directories(folder / "post" / "ona");
    const auto created = e2e::Run(std::string(BIN_FOLDER) + "/onadb " + e2e::Quote((folder / "post" / "ona" / "technology.mdb").string()));
    ASSERT_EQ(created.exitCode, 0) << created.err;
    const std::string dialogArguments = std::string(c.plugin) == "robotech" ? kFanucArguments : kOnaArguments;
    const bool dialog = std::string(c.call).ends_with("_Start") || std::string(c.call).ends_with("_start");
    // The same call runs twice: the fault fires in the first only, the second is a plain call.
    std::string script = std::string("load ") + c.plugin + "\nblock 100\n" + c.setUp;
    if (dialog) script += dialogArguments;
    script += std::string(c.fault) + "\n" + c.call + "\n" + c.setUp;
    if (dialog) script += dialogArguments;
    script += std::string(c.call) + "\n";
    const json report = RunScript(folder, script);
    ASSERT_EQ(report["calls"].size(), 2u);
    EXPECT_EQ(CountMessages(report, c.message), 1);
    const json& first = report["calls"][0];
    const std::string name = c.name;
    if (name == "mstart") {
      EXPECT_EQ(first["result"], 0);
      EXPECT_EQ(report["calls"][1]["result"], 32000);  // the second call still works
      EXPECT_EQ(report["blocks"].count("32001"), 0u);
    }
    if (name == "ona_import") {
      EXPECT_EQ(first["returned"], 0);
    }
    if (name == "ona_checkreg") {
      EXPECT_EQ(report["globals_written"]["$_return"], "");
    }
    if (dialog) {
      // The block id was read before the fault: the block says "no choice".
      EXPECT_EQ(report["blocks"]["100"][0], 0);
    }
  }
}

TEST(ExportBarrier, ADialogFailingBeforeItsBlockIdIsKnownWritesNoBlock) {
  // Before the dialog exists (the barrier reports), and at the first argument, the start mode,
  // read before the id inside the dialog (the dialog's own error handling reports).
  for (const char* service : {"VuskGetStructPtr", "VuskNexlexLoadInt"}) {
    for (const char* plugin : {"axtech", "robotech"}) {
      SCOPED_TRACE(std::string(plugin) + " " + service);
      e2e::TempFolder folder;
      const std::string call = std::string(plugin) == "axtech" ? "ona_start" : "Fanuc_Start";
      const json report = RunScript(folder, std::string("load ") + plugin + "\nblock 100\n" + kFanucArguments +
                                                "fault " + service + "\ncall " + call + "\n");
      if (std::string(service) == "VuskGetStructPtr") {
        EXPECT_EQ(CountMessages(report, call + " stopped: out of memory"), 1);
      } else {
        EXPECT_EQ(CountMessages(report, "std::bad_alloc"), 1);
      }
      EXPECT_EQ(report["blocks"]["100"], json::array());
      EXPECT_EQ(report["blocks"].size(), 1u) << report["blocks"].dump();  // no block 0 either
    }
  }
}

TEST(ExportBarrier, FoldersFifosDevicesAndHugeFilesAreTecFilesThatDoNotOpen) {
  e2e::TempFolder folder;
  ASSERT_EQ(mkfifo((folder / "fifo.tec").c_str(), 0600), 0);
  fs::create_directories(folder / "folder.tec");
  e2e::WriteFile(folder / "sparse.tec", "");
  ASSERT_EQ(truncate((folder / "sparse.tec").c_str(), 100LL << 30), 0);
  e2e::WriteFile(folder / "limit.tec", "");
  ASSERT_EQ(truncate((folder / "limit.tec").c_str(), (16 << 20) + 1), 0);
  const json report = RunScript(folder,
                                "load tecread\n"
                                "arg string folder.tec\ncall mstart\n"
                                "arg string fifo.tec\ncall mstart\n"
                                "arg string /dev/zero\ncall mstart\n"
                                "arg string sparse.tec\ncall mstart\n"
                                "arg string limit.tec\ncall mstart\n");
  for (int id = 32000; id <= 32004; ++id)
    EXPECT_EQ(report["blocks"][std::to_string(id)], json::parse("[-123, 0, 0, 0, 0]")) << id;
  // Too large to be a TEC file: the failure message, once for each of the two.
  EXPECT_EQ(CountMessages(report, "File opening failed"), 2);
  EXPECT_EQ(report["message_boxes"].size(), 2u);
}

}  // namespace
