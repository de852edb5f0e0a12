/*
 * Checks the request texts built for ONA's library and the reading of a TECHNOLOGY answer element
 * into a TechnologyEntry. The request builders are compared with exact strings. Escaping is
 * confirmed by parsing a result with tinyxml2 and reading the attribute back. The
 * TechnologyElement fixture wraps attribute text in a TECHNOLOGY element, parses it, and hands the
 * first element to ReadTechnologyEntry.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "ona_requests.h"
#include "technology_entry.h"

namespace axtech {

namespace {

TEST(OnaRequests, ElementsHaveTheirExactForm) {
  EXPECT_EQ(MaterialRequest("ST", "Steel", "AX3"), R"(<MATERIAL CODE="ST" MATERIAL="Steel" MACHINE_CODE="AX3"/>)");
  // The diameter text gets " mm" appended inside the attribute.
  EXPECT_EQ(WireRequest("B25", "Brass", "0.25", "AX3"),
            R"(<WIRE CODE="B25" WIRE="Brass" DIAMETER="0.25 mm" MACHINE_CODE="AX3"/>)");
  EXPECT_EQ(PressureRequest("Normal", "AX3"), R"(<PRESSURE CODE="Normal" MACHINE_CODE="AX3"/>)");
  EXPECT_EQ(TrimcutRequest("Slot", "AX3"), R"(<TRIM CODE="Slot" MACHINE_CODE="AX3"/>)");
  // Only the height request carries no MACHINE_CODE.
  EXPECT_EQ(HeightRequest("50"), R"(<Height CODE="50"/>)");
}

TEST(OnaRequests, ValuesAreEscapedSoTheRequestStaysWellFormed) {
  const std::string request = MaterialRequest("A&B", "O'Neil \"hard\" <1>", "AX3");
  EXPECT_EQ(request,
            R"(<MATERIAL CODE="A&amp;B" MATERIAL="O&apos;Neil &quot;hard&quot; &lt;1&gt;" MACHINE_CODE="AX3"/>)");
  // Parsing the text back proves the escapes decode to the original value.
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(request.c_str()), tinyxml2::XML_SUCCESS);
  EXPECT_STREQ(document.FirstChildElement("MATERIAL")->Attribute("MATERIAL"), "O'Neil \"hard\" <1>");
}

TEST(OnaRequests, DiameterIsMillimetresCutToFourCharacters) {
  // Metres are multiplied by 1000 and the text is cut to four characters: 0.0125 becomes 12.5 mm,
  // giving "12.5", and 0.0001 becomes "0.10".
  const std::pair<double, const char*> cases[] = {
      {0.00025, "0.25"}, {0.0001, "0.10"}, {0.00015, "0.15"}, {0.0003, "0.30"}, {0.0125, "12.5"}, {0, "0.00"}};
  for (const auto& [metres, text] : cases) EXPECT_EQ(DiameterText(metres), text) << metres;
}

class TechnologyElement : public ::testing::Test {
 protected:
  TechnologyEntry Read(const char* attributes) {
    const std::string text = std::string("<TECHNOLOGY ") + attributes + "/>";
    // Parse success is checked so that malformed attribute text fails the test visibly.
    EXPECT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    return ReadTechnologyEntry(*document.FirstChildElement());
  }
  tinyxml2::XMLDocument document;
};

TEST_F(TechnologyElement, ConvertsItsAttributes) {
  const TechnologyEntry entry = Read(
      R"(NAME="E1 'fine'" CRITERION="SPEED" PRECISION="3um" FEEDRATE="12.50" RA="8" RADIUS="0.15" OFFSET0="0.172" OFFSET1="0.150")");
  EXPECT_EQ(entry.name, "E1 'fine'");
  EXPECT_EQ(entry.criterion, "SPEED");
  // "3um" keeps only its number. "12.50" loses its trailing zero. RA "8" becomes "0.8". Each
  // offset gets a cut name, and numberOfCuts is the count of offsets.
  EXPECT_EQ(entry.precision, "3");
  EXPECT_EQ(entry.feedRate, "12.5");
  EXPECT_EQ(entry.roughness, "0.8");
  EXPECT_EQ(entry.radius, "0.15");
  EXPECT_EQ(entry.offsets, (std::vector<std::string>{"0.172", "0.15"}));
  EXPECT_EQ(entry.cutNames, (std::vector<std::string>{"ROUGH", "ROUGH +1F"}));
  EXPECT_EQ(entry.numberOfCuts, "2");
}

TEST_F(TechnologyElement, OffsetsStopAtTheFirstGapAndCountNonNumbersAsZero) {
  // Offsets are read as OFFSET0, OFFSET1 and so on up to the first missing index. OFFSET2 is
  // absent, so OFFSET3 is never read, and OFFSET2Z is not an index. "x" is stored as "0".
  const TechnologyEntry entry = Read(R"(OFFSET0="0.2" OFFSET1="x" OFFSET3="0.1" OFFSET2Z="1")");
  EXPECT_EQ(entry.offsets, (std::vector<std::string>{"0.2", "0"}));
  EXPECT_EQ(entry.numberOfCuts, "2");
  const TechnologyEntry none = Read(R"(NAME="E0")");
  EXPECT_TRUE(none.offsets.empty());
  EXPECT_EQ(none.numberOfCuts, "0");
  EXPECT_EQ(none.feedRate, "0");
  EXPECT_EQ(none.roughness, "0");
  EXPECT_EQ(none.precision, "");
}

TEST_F(TechnologyElement, CutNamesCountUpFromTheRoughCut) {
  const TechnologyEntry entry =
      Read(R"(OFFSET0="1" OFFSET1="1" OFFSET2="1" OFFSET3="1" OFFSET4="1" OFFSET5="1" OFFSET6="1" OFFSET7="1" OFFSET8="1" OFFSET9="1" OFFSET10="1")");
  ASSERT_EQ(entry.cutNames.size(), 11u);
  EXPECT_EQ(entry.cutNames[3], "ROUGH +3F");
  EXPECT_EQ(entry.cutNames[10], "ROUGH +10F");
}

}  // namespace

}  // namespace axtech
