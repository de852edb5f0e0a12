#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "hostapi/export_barrier.h"
#include "hostapi/fault_injection.h"
#include "hostapi/binding.h"
#include "platform/desktop.h"
#include "testsupport/desktop_scope.h"

namespace {

std::vector<std::string> Shown() {
  std::vector<std::string> texts;
  for (const auto& message : platform::TheDesktop().messages) texts.push_back(message.text);
  return texts;
}

struct BarrierTest : ::testing::Test {
  testsupport::DesktopScope desktop_;
};

TEST_F(BarrierTest, WhateverTheBodyThrowsIsShownOnceAndTheNeutralResultReturned) {
  struct Case {
    void (*thrower)();
    const char* shown;
  };
  const Case cases[] = {
      {[] { throw std::bad_alloc(); }, "ona_import stopped: out of memory"},
      {[] { throw std::out_of_range("index 7"); }, "ona_import stopped: index 7"},
      {[] { throw 42; }, "ona_import stopped: unknown error"},
      // A reason that quotes a connect string never shows its password.
      {[] { throw std::runtime_error("cannot connect: ODBC;DSN=;PWD=K7W;DBQ=x.mdb"); },
       "ona_import stopped: cannot connect: ODBC;DSN=;PWD=***;DBQ=x.mdb"},
      {[] { throw std::runtime_error("pwd=secret"); }, "ona_import stopped: pwd=***"},
  };
  for (const Case& c : cases) {
    platform::TheDesktop().Clear();
    const int result = hostapi::RunExport("ona_import", [&]() -> int { c.thrower(); return 1; }, [] { return 0; });
    EXPECT_EQ(result, 0) << c.shown;
    EXPECT_EQ(Shown(), std::vector<std::string>{c.shown});
  }
}

TEST_F(BarrierTest, AWorkingBodyIsLeftAloneAndAFailingNeutralStillEndsQuietly) {
  EXPECT_EQ(hostapi::RunExport("x", [] { return 7; }, [] { return 0; }), 7);
  EXPECT_TRUE(Shown().empty());
  const int result = hostapi::RunExport(
      "x", []() -> int { throw std::bad_alloc(); }, []() -> int { throw std::runtime_error("again"); });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(BarrierTest, TheDataBlockIdBelongsToOneCall) {
  hostapi::RunExport("ona_start", [] { hostapi::NoteDataBlockId(100); }, [] {});
  EXPECT_EQ(hostapi::DataBlockIdOfThisCall(), 100);
  hostapi::RunExport("ona_start", [] {}, [] {});
  EXPECT_FALSE(hostapi::DataBlockIdOfThisCall());
}

}  // namespace

namespace {

// The setting the fake test host hands over, and a host that offers no test fault at all.
const char* testFaultSetting = "";
const char* FakeTestFault() { return testFaultSetting; }
void* TestHostLookup(platform::ModuleHandle, const char* name) {
  return std::string(name) == "WireHostTestFault" ? reinterpret_cast<void*>(&FakeTestFault) : nullptr;
}
long long AnswerMissing() { return 0; }
void* RealHostLookup(platform::ModuleHandle, const char* name) {
  return std::string(name) == "VuskMissingAPI" ? reinterpret_cast<void*>(&AnswerMissing) : nullptr;
}

// The seam at a named step: armed by the test host when a call begins, it fires once, at that
// step only; "fail" makes the step report a failure, "pause" waits and goes on.
TEST(TestStepSeam, FiresOnceAtItsStepOnly) {
  const struct {
    const char* setting;
    const char* step;
    bool fails;
  } cases[] = {
      {"list-files-rename:fail", "list-files-rename", true},
      {"list-files-rename:fail", "list-files-before-rename", false},
      {"import-before-swap:pause:0", "import-before-swap", false},
      {"VuskReadGlobal$:error", "list-files-rename", false},
      {"", "list-files-rename", false},
  };
  hostapi::SetExportLookup(&TestHostLookup);
  for (const auto& c : cases) {
    testFaultSetting = c.setting;
    hostapi::ArmTestFault();
    EXPECT_EQ(hostapi::TestStepFails(c.step), c.fails) << c.setting << " at " << c.step;
    EXPECT_FALSE(hostapi::TestStepFails(c.step)) << c.setting << ": fired twice";
  }
  testFaultSetting = "";
  hostapi::SetExportLookup(nullptr);
  hostapi::DisarmTestFault();
}

// A host that does not offer the test fault arms nothing, even where it answers every service
// it lacks with "VuskMissingAPI".
TEST(TestStepSeam, AHostWithoutTheTestServiceArmsNothing) {
  hostapi::SetExportLookup(&RealHostLookup);
  testFaultSetting = "list-files-rename:fail";
  hostapi::ArmTestFault();
  EXPECT_FALSE(hostapi::TestStepFails("list-files-rename"));
  testFaultSetting = "";
  hostapi::SetExportLookup(nullptr);
}

}  // namespace
