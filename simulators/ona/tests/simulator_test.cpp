/*
 * Checks the answers, the catalogue parser and the ledger. The fixture parses a small catalogue
 * held in a string afresh for each answer test. The catalogue and ledger tests build their own
 * inputs and check statuses, the exact XML and the error messages.
 */
#include <gtest/gtest.h>

#include "answers.h"
#include "catalogue.h"
#include "ledger.h"

namespace {

using namespace onasim;

// AX3 has two materials, one with an apostrophe and quotes to test escaping, two wires and three
// combinations. The first combination has two technology children, one with an escaped ampersand;
// AX5 offers nothing.
const char* kCatalogue = R"(<ONA_CATALOGUE>
  <VERSION CODE="4.2" DATE="2024-03-01"/>
  <MACHINE CODE="AX3">
    <MATERIAL CODE="ST" MATERIAL="Steel"/>
    <MATERIAL CODE="QT" MATERIAL="O'Neil &quot;hard&quot;"/>
    <WIRE CODE="B25" WIRE="Brass" DIAMETER="0.25"/>
    <WIRE CODE="Z30" WIRE="Zinc" DIAMETER="0.30"/>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B25" PRESSURE="Normal" TRIM="Slot" HEIGHT="50">
      <TECHNOLOGY NAME="E1" OFFSET0="0.2"/>
      <OTHER NAME="E2&amp;"/>
    </TECHNOLOGIES>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B25" PRESSURE="Low" TRIM="Punch" HEIGHT="60"/>
    <TECHNOLOGIES MATERIAL="QT" WIRE="Z30" PRESSURE="Normal" TRIM="Slot" HEIGHT="50"/>
  </MACHINE>
  <MACHINE CODE="AX5"/>
</ONA_CATALOGUE>)";

class SimulatorAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto parsed = ParseCatalogue(kCatalogue, &error);
    // ASSERT in SetUp stops the test, so no answer test runs on an empty catalogue.
    ASSERT_TRUE(parsed) << error;
    catalogue = std::move(*parsed);
  }
  Catalogue catalogue;
};

TEST_F(SimulatorAnswers, CatalogueListsComeBackEscaped) {
  EXPECT_EQ(MachineListAnswer(catalogue).xml, R"(<MACHINE_TYPES><MACHINE CODE="AX3"/><MACHINE CODE="AX5"/></MACHINE_TYPES>)");
  EXPECT_EQ(VersionAnswer(catalogue).xml, R"(<VERSION><VERSION CODE="4.2" DATE="2024-03-01"/></VERSION>)");
  // The apostrophe, written raw in the catalogue, comes back as &apos; because the printer escapes
  // it.
  EXPECT_EQ(MaterialCompleteListAnswer(catalogue, "AX3").xml,
            R"(<MATERIALLIST><MATERIAL CODE="ST" MATERIAL="Steel" MACHINE_CODE="AX3"/>)"
            R"(<MATERIAL CODE="QT" MATERIAL="O&apos;Neil &quot;hard&quot;" MACHINE_CODE="AX3"/></MATERIALLIST>)");
  EXPECT_EQ(WiresCompleteListAnswer(catalogue, "AX9").status, kUnknownMachine);
}

TEST_F(SimulatorAnswers, NarrowingListsFollowTheCombinations) {
  const std::string steel = R"(<MATERIAL CODE="ST" MATERIAL="Steel" MACHINE_CODE="AX3"/>)";
  // The request's DIAMETER of 0.25 mm is ignored, since only CODE and MACHINE_CODE are read, so
  // the answer shows the catalogue's 0.25.
  const std::string brass = R"(<WIRE CODE="B25" WIRE="Brass" DIAMETER="0.25 mm" MACHINE_CODE="AX3"/>)";
  EXPECT_EQ(WiresListAnswer(catalogue, steel.c_str()).xml,
            R"(<WIRELIST><WIRE CODE="B25" WIRE="Brass" DIAMETER="0.25" MACHINE_CODE="AX3"/></WIRELIST>)");
  EXPECT_EQ(MaterialsListAnswer(catalogue, brass.c_str()).xml,
            R"(<MATERIALLIST><MATERIAL CODE="ST" MATERIAL="Steel" MACHINE_CODE="AX3"/></MATERIALLIST>)");
  // Both ST/B25 combinations match, giving Normal then Low in catalogue order.
  EXPECT_EQ(PressureListAnswer(catalogue, (steel + brass).c_str()).xml,
            R"(<PRESSURELIST><PRESSURE CODE="Normal" MACHINE_CODE="AX3"/><PRESSURE CODE="Low" MACHINE_CODE="AX3"/></PRESSURELIST>)");
  const std::string low = R"(<PRESSURE CODE="Low" MACHINE_CODE="AX3"/>)";
  EXPECT_EQ(TrimCutListAnswer(catalogue, (steel + brass + low).c_str()).xml,
            R"(<TRIMLIST><TRIM CODE="Punch" MACHINE_CODE="AX3"/></TRIMLIST>)");
  // No TRIM is given, so every trim with Low pressure counts; only Punch with height 60 matches.
  EXPECT_EQ(HeightListAnswer(catalogue, (steel + brass + low).c_str()).xml, R"(<HEIGHT><Height CODE="60"/></HEIGHT>)");
}

TEST_F(SimulatorAnswers, TechnologyListCopiesEveryChildOfTheCombination) {
  const char* request =
      R"(<MATERIAL CODE="ST" MATERIAL="Steel" MACHINE_CODE="AX3"/><WIRE CODE="B25" WIRE="Brass" DIAMETER="0.25 mm" MACHINE_CODE="AX3"/>)"
      R"(<PRESSURE CODE="Normal" MACHINE_CODE="AX3"/><TRIM CODE="Slot" MACHINE_CODE="AX3"/><Height CODE="50"/>)";
  const Answer answer = NoOfCutsListAnswer(catalogue, request);
  EXPECT_EQ(answer.status, kAnswered);
  EXPECT_EQ(answer.xml, R"(<TECHNOLOGYLIST><TECHNOLOGY NAME="E1" OFFSET0="0.2"/><OTHER NAME="E2&amp;"/></TECHNOLOGYLIST>)");
}

TEST_F(SimulatorAnswers, FailingRequestsGiveTheirStatus) {
  const std::string wire = R"(<WIRE CODE="B25" MACHINE_CODE="AX3"/><PRESSURE CODE="Normal"/><TRIM CODE="Slot"/>)";
  // The shared fragment lacks Height, so each case adds its own. The first case breaks on the
  // quote inside MATERIAL and the second omits Height. The rest fail in turn at machine, material,
  // wire and combination.
  const std::pair<std::string, std::int32_t> cases[] = {
      {"<MATERIAL CODE=\"ST\" MATERIAL=\"a\"b\" MACHINE_CODE=\"AX3\"/>" + wire + "<Height CODE=\"50\"/>", kBadRequest},
      {"<MATERIAL CODE=\"ST\" MACHINE_CODE=\"AX3\"/>" + wire, kBadRequest},
      {"<MATERIAL CODE=\"ST\" MACHINE_CODE=\"AX9\"/>" + wire + "<Height CODE=\"50\"/>", kUnknownMachine},
      {"<MATERIAL CODE=\"XX\" MACHINE_CODE=\"AX3\"/>" + wire + "<Height CODE=\"50\"/>", kUnknownMaterial},
      {"<MATERIAL CODE=\"ST\" MACHINE_CODE=\"AX3\"/><WIRE CODE=\"Q\"/><PRESSURE CODE=\"Normal\"/><TRIM CODE=\"Slot\"/><Height CODE=\"50\"/>",
       kUnknownWire},
      {"<MATERIAL CODE=\"ST\" MACHINE_CODE=\"AX3\"/>" + wire + "<Height CODE=\"55\"/>", kNoTechnology},
  };
  for (const auto& [request, status] : cases) EXPECT_EQ(NoOfCutsListAnswer(catalogue, request.c_str()).status, status) << request;
  EXPECT_EQ(NoOfCutsListAnswer(catalogue, nullptr).status, kBadRequest);
}

TEST(SimulatorCatalogue, MistakesAreNamed) {
  // Each faulty text must fail with a message containing its phrase. The first fails because no
  // MATERIAL precedes the TECHNOLOGIES, and the third because both TECHNOLOGIES share the same
  // empty pressure, trim and height.
  const std::pair<const char*, const char*> cases[] = {
      {"<ONA_CATALOGUE><MACHINE CODE=\"A\"><TECHNOLOGIES MATERIAL=\"X\"/></MACHINE></ONA_CATALOGUE>", "material 'X'"},
      {"<ONA_CATALOGUE><MACHINE CODE=\"A\"><MATERIAL CODE=\"X\"/><TECHNOLOGIES MATERIAL=\"X\" WIRE=\"W\"/></MACHINE></ONA_CATALOGUE>",
       "wire 'W'"},
      {"<ONA_CATALOGUE><MACHINE CODE=\"A\"><MATERIAL CODE=\"X\"/><WIRE CODE=\"W\"/><TECHNOLOGIES MATERIAL=\"X\" WIRE=\"W\"/>"
       "<TECHNOLOGIES MATERIAL=\"X\" WIRE=\"W\"/></MACHINE></ONA_CATALOGUE>",
       "listed twice"},
      {"<CATALOGUE/>", "root element"},
      {"<ONA_CATALOGUE>", "not well-formed"},
  };
  for (const auto& [text, reason] : cases) {
    std::string error;
    EXPECT_FALSE(ParseCatalogue(text, &error));
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

TEST(SimulatorLedger, CountsEveryAnswerAndRefusesASecondFree) {
  Ledger ledger;
  char* first = ledger.HandOut("<A/>");
  char* second = ledger.HandOut("<B/>");
  EXPECT_STREQ(second, "<B/>");
  ledger.Free(first);
  // The second Free of first is refused and counted as bad rather than deleted again. second is
  // never freed, so still_held is 1. HandOut does not count calls, so only TA_Free appears.
  ledger.Free(first);
  ledger.CountCall("TA_Free");
  EXPECT_EQ(ledger.Report(),
            R"({"handed_out": 2, "freed": 1, "bad_frees": 1, "still_held": 1, "calls": {"TA_Free": 1}})");
}

}  // namespace
