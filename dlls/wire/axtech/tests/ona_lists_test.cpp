// ReadMachineList and QueryTechnologies against entry points of this test program: the program
// exports the TA_ names itself, and the table is bound to its own module.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ona_entry_points.h"
#include "ona_lists.h"
#include "platform/export.h"
#include "platform/module.h"

namespace {

struct FakeLibrary {
  std::int32_t status = 0;
  std::string answer;
  std::string request;
  std::vector<std::string> freed;  // the texts handed back, in order
} fake;

std::int32_t Answer(char** ppszXMLData, std::uint32_t* pulDataLen) {
  if (fake.status != 0) return fake.status;
  *ppszXMLData = new char[fake.answer.size() + 1];
  fake.answer.copy(*ppszXMLData, fake.answer.size());
  (*ppszXMLData)[fake.answer.size()] = '\0';
  *pulDataLen = static_cast<std::uint32_t>(fake.answer.size());
  return 0;
}

}  // namespace

WIRE_EXPORT void TA_Free(char* pszXMLData) {
  fake.freed.emplace_back(pszXMLData);
  delete[] pszXMLData;
}

WIRE_EXPORT std::int32_t TA_GetMachineCompleteList(char** ppszXMLData, std::uint32_t* pulDataLen) {
  return Answer(ppszXMLData, pulDataLen);
}

WIRE_EXPORT std::int32_t TA_GetNoOfCutsList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) {
  fake.request = request;
  return Answer(ppszXMLData, pulDataLen);
}

namespace {

class OnaLists : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = FakeLibrary();
    TheOnaEntryPoints().Bind(platform::MainModule());
  }
  void TearDown() override { TheOnaEntryPoints().Bind(nullptr); }
};

TEST_F(OnaLists, MachineListTakesEverySiblingAfterTheFirstMachineAndFreesTheAnswerOnce) {
  fake.answer = R"(<MACHINE_TYPES><OTHER CODE="X"/><MACHINE CODE="AX3"/><MODEL CODE="AX5"/><MACHINE/></MACHINE_TYPES>)";
  std::vector<std::string> machines = {"kept"};
  EXPECT_TRUE(ReadMachineList(machines));
  EXPECT_EQ(machines, (std::vector<std::string>{"kept", "AX3", "AX5", ""}));
  EXPECT_EQ(fake.freed, std::vector<std::string>{fake.answer});
}

TEST_F(OnaLists, AnAnswerThatIsNoMachineListGivesNothingButIsFreed) {
  for (const char* answer : {"<MACHINE_TYPES><MACHINE CODE=\"AX3\">", "<MACHINES><MACHINE CODE=\"AX3\"/></MACHINES>"}) {
    fake.answer = answer;
    fake.freed.clear();
    std::vector<std::string> machines;
    EXPECT_TRUE(ReadMachineList(machines));
    EXPECT_TRUE(machines.empty());
    EXPECT_EQ(fake.freed.size(), 1u);
  }
}

TEST_F(OnaLists, AFailingStatusFreesNothing) {
  fake.status = -3;
  std::vector<std::string> machines;
  EXPECT_FALSE(ReadMachineList(machines));
  EXPECT_FALSE(QueryTechnologies("<Height CODE=\"5\"/>"));
  EXPECT_TRUE(machines.empty());
  EXPECT_TRUE(fake.freed.empty());
}

TEST_F(OnaLists, TechnologyAnswerIsFreedOnceAfterItWasStored) {
  fake.answer = R"(<TECHNOLOGYLIST><TECHNOLOGY NAME="E1" OFFSET0="0.2"/></TECHNOLOGYLIST>)";
  EXPECT_TRUE(QueryTechnologies("<Height CODE=\"5\"/>"));
  EXPECT_EQ(fake.request, "<Height CODE=\"5\"/>");
  EXPECT_EQ(fake.freed, std::vector<std::string>{fake.answer});
}

TEST(OnaListsUnbound, WithoutTheLibraryNothingIsCalled) {
  TheOnaEntryPoints().Bind(nullptr);
  std::vector<std::string> machines;
  EXPECT_FALSE(ReadMachineList(machines));
  EXPECT_FALSE(QueryTechnologies(""));
}

}  // namespace
