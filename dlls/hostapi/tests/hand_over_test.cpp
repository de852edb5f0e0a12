// What a dialog's outcome writes into the host's data block, call by call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostapi/binding.h"
#include "hostapi/hand_over.h"

namespace {

// Every write the fake host receives, in order: "block:position=int" or "block:position='text'".
std::vector<std::string> writes;

// One entry per call; the count is added only when it is not 1, so a plain single write reads
// "7:1=1".
extern "C" int FakeAddInt(int blockId, int position, const int* value, int count) {
  writes.push_back(std::to_string(blockId) + ":" + std::to_string(position) + "=" + std::to_string(*value) +
                   (count == 1 ? "" : " count " + std::to_string(count)));
  return 0;
}
extern "C" int FakeAddText(int blockId, int position, const char* text, int count) {
  writes.push_back(std::to_string(blockId) + ":" + std::to_string(position) + "='" + text + "'" +
                   (count == 1 ? "" : " count " + std::to_string(count)));
  return 0;
}

// Only the two add services exist; any other name gets null.
void* FakeLookup(platform::ModuleHandle, const char* name) {
  const std::string service = name;
  if (service == "VuskMacroVdmAddI") return reinterpret_cast<void*>(&FakeAddInt);
  if (service == "VuskMacroVdmAdd$") return reinterpret_cast<void*>(&FakeAddText);
  return nullptr;
}

class HandOver : public ::testing::Test {
 protected:
  void SetUp() override {
    writes.clear();
    hostapi::SetExportLookup(&FakeLookup);
  }
  void TearDown() override { hostapi::SetExportLookup(nullptr); }
};

TEST_F(HandOver, AChoiceIsOneAtPositionOneThenEachFieldAtTheNextPositionInOrder) {
  host::WriteChosen(7, {3, std::string("50 0.25"), std::string(""), 0, std::string("it's")});
  // The flag 1 sits at position 1 and the fields follow from position 2 in order. An empty text is
  // still written, and an apostrophe reaches the host unchanged.
  EXPECT_EQ(writes, (std::vector<std::string>{"7:1=1", "7:2=3", "7:3='50 0.25'", "7:4=''", "7:5=0", "7:6='it's'"}));
  writes.clear();
  // An empty field list still writes the flag.
  host::WriteChosen(9, {});
  EXPECT_EQ(writes, std::vector<std::string>{"9:1=1"});
}

TEST_F(HandOver, NothingChosenIsZeroAtPositionOneAlone) {
  // Nothing chosen writes only the flag 0.
  host::WriteNothingChosen(7);
  EXPECT_EQ(writes, std::vector<std::string>{"7:1=0"});
}

}  // namespace
