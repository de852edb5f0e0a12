/*
 * Tests the host binding through a fake export lookup installed with SetExportLookup. The fake
 * counts how often each name is asked for. With these counts the tests check three cases: a found
 * service is cached, a missing one is looked up again on every call and answered by the
 * VuskMissingAPI export, and calls give neutral answers when neither export exists. Other tests
 * cover message texts and reading host globals through a shared buffer. Each test starts with
 * empty exports and counts, and removes the fake afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "hostapi/binding.h"
#include "hostapi/calls.h"
#include "platform/desktop.h"
#include "testsupport/desktop_scope.h"

namespace {

// A fake host: the exports it offers, and every lookup the binding makes.
std::map<std::string, void*> exports;
// std::map starts a new name at zero, so a name never asked for reads 0.
std::map<std::string, int> lookups;
int missingCalls = 0;
std::string globalValue;
bool globalDefined = false;

// Stands in for the module export lookup: it counts the name, then returns null for any name not
// in exports.
void* FakeLookup(platform::ModuleHandle, const char* name) {
  ++lookups[name];
  auto found = exports.find(name);
  return found == exports.end() ? nullptr : found->second;
}

extern "C" double FakeUnits() { return 25.4; }
extern "C" int FakeMissing() {
  ++missingCalls;
  return 0;
}
extern "C" const char* FakeReadGlobal(const char*, char* buffer, int* defined) {
  // snprintf writes at most 4095 characters and a terminator, which is why the 5000-character
  // value comes back as 4095.
  std::snprintf(buffer, 4096, "%s", globalValue.c_str());
  *defined = globalDefined ? 1 : 0;
  return buffer;
}
extern "C" const char* FakeMessage(int group, int number, const char* defaultText) {
  // Static, so the returned pointer stays valid after the call; each call overwrites the previous
  // text.
  static std::string text;
  text = std::to_string(group) + "/" + std::to_string(number) + ":" + defaultText;
  return text.c_str();
}

class Binding : public ::testing::Test {
 protected:
  // Clears what the previous test left; globalValue and globalDefined are set by the tests that
  // use them.
  void SetUp() override {
    exports.clear();
    lookups.clear();
    missingCalls = 0;
    hostapi::SetExportLookup(&FakeLookup);
  }
  // Hands nullptr to SetExportLookup so the fake does not outlive the test.
  void TearDown() override { hostapi::SetExportLookup(nullptr); }
  testsupport::DesktopScope desktop_;
};

TEST_F(Binding, FoundServiceIsLookedUpOnceAndCached) {
  exports["VuskGetUnits"] = reinterpret_cast<void*>(&FakeUnits);
  EXPECT_EQ(host::Units(), 25.4);
  EXPECT_EQ(host::Units(), 25.4);
  // The second call must answer from the cache, without a second lookup.
  EXPECT_EQ(lookups["VuskGetUnits"], 1);
}

TEST_F(Binding, MissingServiceFallsBackEveryCallWithoutCaching) {
  exports["VuskMissingAPI"] = reinterpret_cast<void*>(&FakeMissing);
  host::SaveInt(7);
  host::SaveInt(8);
  EXPECT_EQ(missingCalls, 2);
  // Each call asks for both the real name and the fallback, because a miss is not cached.
  EXPECT_EQ(lookups["VuskNexlexSaveInt"], 2);
  EXPECT_EQ(lookups["VuskMissingAPI"], 2);
}

TEST_F(Binding, ServiceThatAppearsLaterIsFoundOnTheNextCall) {
  exports["VuskMissingAPI"] = reinterpret_cast<void*>(&FakeMissing);
  // Static as every service's slot is: the binding empties the slots it filled on the next lookup.
  static void* slot = nullptr;
  EXPECT_EQ(hostapi::ResolveHostService("VuskGetWnd", &slot), exports["VuskMissingAPI"]);
  // The fallback is returned but not stored in the slot, so a later lookup can still find the real
  // service.
  EXPECT_EQ(slot, nullptr);
  exports["VuskGetWnd"] = reinterpret_cast<void*>(&FakeUnits);
  EXPECT_EQ(hostapi::ResolveHostService("VuskGetWnd", &slot), exports["VuskGetWnd"]);
  EXPECT_EQ(slot, exports["VuskGetWnd"]);
}

TEST_F(Binding, WithoutMissingApiCallsAnswerNeutrally) {
  // With no exports at all, not even VuskMissingAPI, each call gives its neutral value.
  EXPECT_EQ(host::Units(), 1.0);
  EXPECT_EQ(host::LoadInt(), 0);
  EXPECT_EQ(host::LoadString(), "");
  EXPECT_EQ(host::Message(5209, "*No ONA library"), "*No ONA library");
  EXPECT_FALSE(host::VdmExists(32000));
  host::SaveInt(1);  // must not crash
}

TEST_F(Binding, MessageAsksGroupThreeWithNumberAndDefault) {
  exports["VuskStrMessage"] = reinterpret_cast<void*>(&FakeMessage);
  // The group is 3 whatever the number, so the fake answers "3/9999:File opening failed".
  EXPECT_EQ(host::Message(9999, "File opening failed"), "3/9999:File opening failed");
}

TEST_F(Binding, UndefinedGlobalShowsMessageAndYieldsNull) {
  exports["VuskReadGlobal$"] = reinterpret_cast<void*>(&FakeReadGlobal);
  globalDefined = false;
  globalValue = "";
  EXPECT_EQ(ReadHostGlobal("$_Country"), nullptr);
  ASSERT_EQ(platform::TheDesktop().messages.size(), 1u);
  EXPECT_EQ(platform::TheDesktop().messages[0].text,
            "VUSK-API : VuskReadGlobal$ failed. Global ''$_Country'' not defined.");
}

TEST_F(Binding, DefinedEmptyGlobalYieldsEmptyTextAndNoMessage) {
  exports["VuskReadGlobal$"] = reinterpret_cast<void*>(&FakeReadGlobal);
  globalDefined = true;
  globalValue = "";
  const char* value = ReadHostGlobal("$_Country");
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "");
  EXPECT_TRUE(platform::TheDesktop().messages.empty());
}

TEST_F(Binding, ReadsShareOneBufferAndLongValuesAreCut) {
  exports["VuskReadGlobal$"] = reinterpret_cast<void*>(&FakeReadGlobal);
  globalDefined = true;
  globalValue = "49";
  const char* first = ReadHostGlobal("$_Country");
  globalValue = std::string(5000, 'x');
  const char* second = ReadHostGlobal("$_root_dir");
  EXPECT_EQ(first, second);
  // Both reads return the same buffer, so first now shows the second value, cut to 4095
  // characters.
  EXPECT_EQ(std::string(first), std::string(4095, 'x'));
}

}  // namespace
