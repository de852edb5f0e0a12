#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "ona_checkreg_path.h"
#include "ona_entry_points.h"
#include "hostapi/binding.h"
#include "hostapi/service_types.h"
#include "ona_import_run.h"
#include "ona_library.h"
#include "platform/desktop.h"
#include "platform/environment.h"
#include "testsupport/desktop_scope.h"

namespace axtech {

namespace {
namespace fs = std::filesystem;

// A registry file named by WIRE_REGISTRY_FILE for the length of a test.
struct RegistryFile {
  fs::path path = fs::temp_directory_path() / ("axtech_registry_" + std::to_string(std::random_device{}()) + ".reg");
  explicit RegistryFile(const std::string& text) {
    std::ofstream(path) << "Windows Registry Editor Version 5.00\n\n" << text;
    platform::SetEnvironment("WIRE_REGISTRY_FILE", path.string());
  }
  ~RegistryFile() {
    fs::remove(path);
    platform::SetEnvironment("WIRE_REGISTRY_FILE", "");
  }
};

const std::string kAxDemo = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ONA\\Ax Demo]\n";
const std::string kCncCam = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\ONA\\CNCcam Sim]\n";

TEST(FindOnaLibraryPath, TakesTheFirstKeyThatIsThere) {
  const struct {
    std::string registry;
    const char* path;
  } cases[] = {
      {kAxDemo + "\"VUSKLibrary64bit\"=\"/ona/demo.so\"\n" + kCncCam + "\"VUSKLibrary64bit\"=\"/ona/ng.so\"\n",
       "/ona/demo.so"},
      {kCncCam + "@=\"x\"\n\"VUSKLibrary64bit\"=\"/ona/ng.so\"\n", "/ona/ng.so"},
      // The first key is there without the value: the second one is not asked.
      {kAxDemo + "@=\"\"\n" + kCncCam + "\"VUSKLibrary64bit\"=\"/ona/ng.so\"\n", ""},
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\ONA]\n", ""},
      // A path that does not fit the 260-byte buffer is not taken.
      {kAxDemo + "\"VUSKLibrary64bit\"=\"/" + std::string(259, 'x') + "\"\n", ""},
      {kAxDemo + "@=\"" + std::string(300, 'd') + "\"\n\"VUSKLibrary64bit\"=\"/ona/demo.so\"\n", "/ona/demo.so"},
  };
  for (const auto& c : cases) {
    RegistryFile file(c.registry);
    EXPECT_EQ(FindOnaLibraryPath(), c.path) << c.registry;
  }
}

TEST(LoadOnaLibrary, ALibraryThatDoesNotLoadIsReportedOnceAndLeavesEverySlotEmpty) {
  RegistryFile file(kAxDemo + "\"VUSKLibrary64bit\"=\"/nonexistent/ona.so\"\n");
  testsupport::DesktopScope desktop;
  LoadOnaLibrary();
  ASSERT_EQ(platform::TheDesktop().messages.size(), 1u);
  // The text of message 5209, then where the library was looked for and what was found.
  const std::string& text = platform::TheDesktop().messages[0].text;
  EXPECT_EQ(text.rfind("*Unable to Load DLL!\nRegistry key HKEY_LOCAL_MACHINE\\SOFTWARE\\ONA\\Ax Demo, value "
                       "VUSKLibrary64bit: \"/nonexistent/ona.so\" (",
                       0),
            0u)
      << text;
  for (int slot = 0; slot < static_cast<int>(OnaSlot::Count); ++slot)
    EXPECT_FALSE(TheOnaEntryPoints().IsBound(static_cast<OnaSlot>(slot)));
  char* answer = nullptr;
  std::uint32_t length = 0;
  EXPECT_EQ(TheOnaEntryPoints().TA_GetMachineCompleteList(&answer, &length), kOnaNoEntryPoint);
  EXPECT_EQ(TheOnaEntryPoints().TA_GetNoOfCutsList("<Height CODE=\"5\"/>", &answer, &length), kOnaNoEntryPoint);
  EXPECT_EQ(answer, nullptr);
  TheOnaEntryPoints().TA_Free(answer);  // does nothing
  ReleaseOnaLibrary();
}

// The host globals of the fake host below; an absent one is undefined.
std::map<std::string, std::string> hostGlobals;
const char* EarlyExitReadGlobal(const char* name, char*, int* defined) {
  const auto found = hostGlobals.find(name);
  *defined = found != hostGlobals.end();
  return *defined ? found->second.c_str() : "";
}
void* FakeHostLookup(platform::ModuleHandle, const char* name) {
  return std::string(name) == "VuskReadGlobal$" ? reinterpret_cast<void*>(&EarlyExitReadGlobal) : nullptr;
}

// Each early exit of an import run (no post-data folder, no database file name, a country code
// that could leave the post-data folder) lets ONA's library go again.
TEST(LoadOnaLibrary, EveryEarlyExitOfAnImportRunReleasesIt) {
  RegistryFile file(kAxDemo + "\"VUSKLibrary64bit\"=\"" WIRE_ONA_SIMULATOR "\"\n");
  hostapi::SetExportLookup(&FakeHostLookup);
  platform::TheDesktop().echoMessages = false;
  const std::map<std::string, std::string> cases[] = {
      {},
      {{"$_USER_DATA_POST_DATA", "/post/"}},
      {{"$_USER_DATA_POST_DATA", "/post/"}, {"$_ONA_DBFileName", "tech.mdb"}, {"$_Country", "../x"}},
  };
  for (const auto& globals : cases) {
    hostGlobals = globals;
    platform::TheDesktop().Clear();
    EXPECT_FALSE(OnaImportRun());
    // The library did load, and the run said why it stopped.
    ASSERT_FALSE(platform::TheDesktop().messages.empty());
    for (const auto& message : platform::TheDesktop().messages)
      EXPECT_EQ(message.text.find("Unable to Load DLL"), std::string::npos) << message.text;
    EXPECT_FALSE(OnaLibraryLoaded()) << "after " << globals.size() << " globals";
  }
  hostapi::SetExportLookup(nullptr);
  platform::TheDesktop().Clear();
}

TEST(CheckRegistryPath, InstallDirElseTheDefaultValueElseNothing) {
  const struct {
    std::string registry;
    const char* answer;
  } cases[] = {
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vusk]\n@=\"C:\\\\Default\"\n\"InstallDir\"=\"C:\\\\Install\"\n", "C:\\Install"},
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vusk]\n@=\"C:\\\\Default\"\n", "C:\\Default"},
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vusk]\n\"InstallDir\"=\"C:\\\\Install\"\n", "C:\\Install"},
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vusk]\n@=\"C:\\\\Default\"\n\"InstallDir\"=\"" + std::string(260, 'i') + "\"\n",
       "C:\\Default"},
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n@=\"C:\\\\Default\"\n", ""},
  };
  for (const auto& c : cases) {
    RegistryFile file(c.registry);
    EXPECT_EQ(CheckRegistryPath("SOFTWARE\\Vusk"), c.answer) << c.registry;
  }
}

}  // namespace

}  // namespace axtech
