/*
 * Tests the readers that fill TranslationLists from the translation XML file, and the material and
 * wire key lookups over the filled lists. Before each test the fixture writes kTranslation into a
 * temporary folder. ReadAll calls each reader on that file, and DesktopScope collects any messages
 * shown so tests can count them. Readers add entries in file order and show messages only when the
 * file cannot be opened. They keep the lists unchanged when it does not parse.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop.h"
#include "translation_lists.h"
#include "testsupport/desktop_scope.h"
#include "testsupport/temp_folder.h"

namespace axtech {

namespace {

namespace fs = std::filesystem;

// The sample covers padded text, an XML entity, a sibling of another element name, a missing
// TranslationID, a wire entry with only Wirename, and an empty HEIGHT list.
const char* kTranslation = R"(<?xml version="1.0"?>
<Types>
  <PostMaterial_NG>
    <Key ID="3" Material=" Steel " Code="ST" TranslationID="9003"/>
    <Key ID="4" Material="O'Neil &quot;hard&quot;" Code="QT"/>
    <Other ID="5" Material="steel" Code="ST2" TranslationID="9005"/>
  </PostMaterial_NG>
  <PostWireTypes_NG>
    <Key ID="7" Wirename="B25" Label="Brass" Diameter="0.00025"/>
    <Key ID="8" Wirename="B10" Label="Brass" Diameter="0.0001"/>
    <Key ID="9" Wirename="X"/>
  </PostWireTypes_NG>
  <PostPressureTypes><PRESSURE CODE="Normal"/><PRESSURE CODE="Low"/></PostPressureTypes>
  <PostTrimcutTypes><TRIM CODE="Slot"/></PostTrimcutTypes>
  <HEIGHT></HEIGHT>
</Types>
)";

class TranslationFile : public ::testing::Test {
 protected:
  void SetUp() override { Write(kTranslation); }
  testsupport::DesktopScope desktop_;
  // Binary mode writes the text byte for byte.
  void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  void ReadAll() {
    ReadMaterialTypes(path, lists.MaterialTypes);
    ReadWireTypes(path, lists.WireTypes);
    ReadPressureTypes(path, lists.PressureCodes);
    ReadTrimcutTypes(path, lists.TrimCodes);
    ReadHeights(path, lists.HeightCodes);
  }
  testsupport::TempFolder folder;
  // Members are initialised in declaration order, so folder exists before path is built from it.
  std::string path = folder.File("ONATechWireMaterial.xml");
  TranslationLists lists;
};

TEST_F(TranslationFile, ReadersFillTheirListsInFileOrder) {
  ReadAll();
  ASSERT_EQ(lists.MaterialTypes.size(), 3u);
  EXPECT_EQ(lists.MaterialTypes[0].ID, 3);
  EXPECT_EQ(lists.MaterialTypes[0].Material, " Steel ");
  EXPECT_EQ(lists.MaterialTypes[0].Code, "ST");
  EXPECT_EQ(lists.MaterialTypes[0].TranslationID, 9003);
  EXPECT_EQ(lists.MaterialTypes[1].Material, "O'Neil \"hard\"");
  EXPECT_EQ(lists.MaterialTypes[1].TranslationID, 0);
  // Children are counted whatever their element name, so the Other element becomes the third
  // entry.
  EXPECT_EQ(lists.MaterialTypes[2].Code, "ST2");  // a sibling of another name counts too
  ASSERT_EQ(lists.WireTypes.size(), 3u);
  EXPECT_DOUBLE_EQ(lists.WireTypes[0].Diameter, 0.00025);
  EXPECT_EQ(lists.WireTypes[2].Label, "");
  EXPECT_EQ(lists.WireTypes[2].Diameter, 0.0);
  EXPECT_EQ(lists.PressureCodes, (std::vector<std::string>{"Normal", "Low"}));
  EXPECT_EQ(lists.TrimCodes, (std::vector<std::string>{"Slot"}));
  EXPECT_TRUE(lists.HeightCodes.empty());
  EXPECT_TRUE(platform::TheDesktop().messages.empty());
}

TEST_F(TranslationFile, MissingFileShowsFiveMessagesAndKeepsTheLists) {
  ReadAll();
  fs::remove(path);
  lists.HeightCodes = {"50"};
  ReadAll();
  const auto& messages = platform::TheDesktop().messages;
  // The five readers show five messages between them when the file is missing. Every list keeps
  // its earlier contents, including the HeightCodes set just before.
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0].text, path);
  EXPECT_EQ(messages[1].text, path + " ==> XML File could not be opened");
  for (int i = 2; i < 5; ++i) EXPECT_EQ(messages[i].text, "XML File could not be opened");
  EXPECT_EQ(lists.MaterialTypes.size(), 3u);
  EXPECT_EQ(lists.HeightCodes, (std::vector<std::string>{"50"}));
}

TEST_F(TranslationFile, FileThatDoesNotParseKeepsTheListsSilently) {
  ReadAll();
  // A truncated document makes the reader return false, leaves the list unchanged and shows
  // nothing.
  Write("<Types><PostMaterial_NG>");
  EXPECT_FALSE(ReadMaterialTypes(path, lists.MaterialTypes));
  EXPECT_EQ(lists.MaterialTypes.size(), 3u);
  EXPECT_TRUE(platform::TheDesktop().messages.empty());
  Write("<Other/>");
  // A document that parses but lacks PostMaterial_NG returns true and leaves the list empty.
  EXPECT_TRUE(ReadMaterialTypes(path, lists.MaterialTypes));
  EXPECT_TRUE(lists.MaterialTypes.empty());
}

TEST_F(TranslationFile, KeyLookupsCompareTrimmedAndCaseFreeAndTheLastMatchWins) {
  ReadAll();
  std::string key = "0";
  // After trimming and case folding, "STEEL" matches both ID 3 and ID 5. The later entry wins, so
  // the key is "5".
  MaterialKeyOf(lists, "STEEL", key);
  EXPECT_EQ(key, "5");
  key = "0";
  // Without a match, the key keeps the value it came in with.
  MaterialKeyOf(lists, "Iron", key);
  EXPECT_EQ(key, "0");
  MaterialKeyOf(lists, "o'neil \"HARD\" ", key);
  EXPECT_EQ(key, "4");

  std::string diameter = " 0.10 ";
  key = "0";
  // The diameter is trimmed in place, and the match takes both the label and the diameter: 0.0001
  // m is "0.10" mm, which gives ID 8.
  WireKeyOf(lists, "brass", diameter, key);
  EXPECT_EQ(key, "8");
  EXPECT_EQ(diameter, "0.10");
  diameter = "0.25";
  WireKeyOf(lists, "Brass", diameter, key);
  EXPECT_EQ(key, "7");
  key = "0";
  diameter = "0.20";
  // No Brass wire has 0.20 mm, so the key stays "0".
  WireKeyOf(lists, "Brass", diameter, key);
  EXPECT_EQ(key, "0");
}

}  // namespace

}  // namespace axtech
