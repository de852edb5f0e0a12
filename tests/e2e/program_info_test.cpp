// Every program answers --help and --version without touching a file, and says its usage when
// its required argument is missing; hostsim names the version of each plug-in it loads.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "support.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Program {
  const char* name;
  int exitWithoutArguments;  // tdbwire and m6check end with 0 whatever happens
};

const Program kPrograms[] = {{"tdbwire", 0}, {"m6check", 0},  {"onadb", 2},
                             {"fanucdb", 2}, {"hostsim", 2}, {"ona_catalogue_gen", 2}};

e2e::Outcome RunIn(const e2e::TempFolder& folder, const std::string& program, const std::string& arguments) {
  return e2e::Run("cd " + e2e::Quote(folder.path().string()) + " && " + e2e::Quote(std::string(BIN_FOLDER) + "/" + program) +
                  arguments);
}

TEST(ProgramInfo, HelpAndVersionAnswerAndTouchNothing) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    e2e::TempFolder folder;
    const e2e::Outcome version = RunIn(folder, program.name, " --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string(program.name) + " " + WIRE_VERSION + "\n");
    EXPECT_EQ(version.err, "");

    // Each call goes through RunIn in the same fresh folder, so the emptiness check after the
    // three calls covers the version and help calls as well as the bare start.
    const e2e::Outcome help = RunIn(folder, program.name, " --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with(std::string("usage: ") + program.name + " ")) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    // With no arguments the usage goes to standard error only; standard output must stay empty and
    // the exit code is the entry's own.
    const e2e::Outcome bare = RunIn(folder, program.name, "");
    EXPECT_EQ(bare.exitCode, program.exitWithoutArguments);
    EXPECT_EQ(bare.out, "");
    EXPECT_NE(bare.err.find(std::string("usage: ") + program.name), std::string::npos) << bare.err;

    // All three calls ran with this folder as working directory, so an empty folder shows that
    // none of them wrote a file there.
    EXPECT_TRUE(fs::is_empty(folder.path()));
  }
}

// hostsim loads one plug-in by bare name and one by path, and lists both with the build's
// WIRE_VERSION in the order the script loads them.
TEST(ProgramInfo, HostsimReportsTheVersionOfEachPluginItLoads) {
  e2e::TempFolder folder;
  e2e::WriteFile(folder / "run.hsim", "load tecread\nload " + std::string(BIN_FOLDER) + "/robotech.so\n");
  const e2e::Outcome outcome = RunIn(folder, "hostsim", " --script run.hsim");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(json::parse(outcome.out)["plugins"],
            json::parse(std::string(R"([{"name": "tecread", "version": ")") + WIRE_VERSION +
                        R"("}, {"name": "robotech", "version": ")" + WIRE_VERSION + R"("}])"));
}

TEST(ProgramInfo, HostsimRefusesARegistryFileThatIsNotThere) {
  e2e::TempFolder folder;
  e2e::WriteFile(folder / "run.hsim", "load axtech\nregistry missing.reg\n");
  // Naming the missing registry file in a script or on the command line must both end with exit 2,
  // the reason on standard error and still a JSON report whose calls array is empty.
  for (const std::string& arguments : {std::string(" --script run.hsim"),
                                       std::string(" --registry missing.reg --string ONA --string KEY axtech ona_checkreg")}) {
    const e2e::Outcome outcome = RunIn(folder, "hostsim", arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments;
    EXPECT_NE(outcome.err.find("registry file missing.reg does not exist"), std::string::npos) << outcome.err;
    EXPECT_EQ(json::parse(outcome.out)["calls"], json::array()) << arguments;
  }
}

// The data tools build a new file: missing folders are made, an existing file is kept unless
// --replace, a folder is refused.
struct DataTool {
  const char* name;
  std::string sources;  // the arguments before the target
};

// Each tool first has to create post/Database on its way to tech.mdb, then meets its own file
// again, a folder given as target, and a plain file standing where a parent folder is needed.
TEST(DataTools, TargetFoldersAreCreatedExistingTargetsKeptUnlessReplaced) {
  const DataTool tools[] = {{"onadb", ""},
                            {"fanucdb", e2e::Quote(std::string(EXAMPLES_FOLDER) + "/robotech/fanuc_standard.csv") + " "}};
  for (const DataTool& tool : tools) {
    SCOPED_TRACE(tool.name);
    e2e::TempFolder folder;
    const fs::path target = folder / "post" / "Database" / "tech.mdb";
    const auto run = [&](const std::string& options, const fs::path& file) {
      return RunIn(folder, tool.name, " " + options + tool.sources + e2e::Quote(file.string()));
    };
    e2e::Outcome outcome = run("", target);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    ASSERT_TRUE(fs::is_regular_file(target));

    // The existing target is overwritten with text so the next runs can tell whether the tool left
    // it alone or replaced it.
    e2e::WriteFile(target, "kept");
    outcome = run("", target);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find("tech.mdb exists already (--replace replaces it)"), std::string::npos) << outcome.err;
    EXPECT_EQ(e2e::ReadFile(target), "kept");

    // The replaced file is a fresh database, known by the SQLite header at its start instead of
    // the text written above.
    outcome = run("--replace ", target);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_TRUE(e2e::ReadFile(target).starts_with("SQLite format 3"));

    // A folder as target is refused with or without --replace, so --replace never removes a
    // folder.
    for (const char* options : {"", "--replace "}) {
      outcome = run(options, folder / "post");
      EXPECT_EQ(outcome.exitCode, 2) << options;
      EXPECT_NE(outcome.err.find("post is a folder"), std::string::npos) << outcome.err;
    }
    // A plain file named plain sits where tech.mdb's parent folder would go; the tool must refuse
    // and leave the file's one byte of content as it was.
    e2e::WriteFile(folder / "plain", "x");
    outcome = run("", folder / "plain" / "tech.mdb");
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find("plain is a file, not a folder"), std::string::npos) << outcome.err;
    EXPECT_EQ(e2e::ReadFile(folder / "plain"), "x");
  }
}

}  // namespace
