// ona_checkreg run by the stand-in host with the built axtech plug-in on registry files.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support.h"

namespace {

using nlohmann::json;

// Two keys: Both has a default value and InstallDir, Default Only has just the default.
// Backslashes are doubled once for the .reg format and again for C++.
constexpr const char* kRegistry =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vusk\\Both]\r\n"
    "@=\"C:\\\\Vusk\\\\Default\"\r\n"
    "\"InstallDir\"=\"C:\\\\Program Files\\\\Vusk\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vusk\\Default Only]\r\n"
    "@=\"C:\\\\Vusk\\\\Default\"\r\n";

json CheckReg(const std::string& keyArgument) {
  e2e::TempFolder folder;
  e2e::WriteFile(folder / "vusk.reg", kRegistry);
  // The key is pasted into the script line as given, so a key containing blanks must arrive
  // already quoted and escaped, as the second case does.
  e2e::WriteFile(folder / "run.hsim", "load axtech\nregistry vusk.reg\narg string ONA\narg string " + keyArgument +
                                          "\ncall ona_checkreg\n");
  const auto outcome =
      e2e::Run("cd " + e2e::Quote(folder.path().string()) + " && " + HOSTSIM + " --script run.hsim");
  // The report is parsed from standard output even when the exit code check fails.
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  return json::parse(outcome.out);
}

TEST(AxtechCheckRegEndToEnd, AnswersThroughReturnInstallDirElseDefaultElseEmpty) {
  const struct {
    const char* key;
    const char* answer;
  } cases[] = {
      {"SOFTWARE\\Vusk\\Both", "C:\\Program Files\\Vusk"},
      {"\"SOFTWARE\\\\Vusk\\\\Default Only\"", "C:\\Vusk\\Default"},
      {"SOFTWARE\\Vusk\\Missing", ""},
  };
  for (const auto& c : cases) {
    const json report = CheckReg(c.key);
    EXPECT_EQ(report["globals_written"]["$_return"], c.answer) << c.key;
    // Zero left means ona_checkreg consumed both pushed string arguments.
    EXPECT_EQ(report["calls"][0]["arguments_left"], 0) << c.key;
    EXPECT_TRUE(report["message_boxes"].empty()) << c.key;
  }
}

}  // namespace
