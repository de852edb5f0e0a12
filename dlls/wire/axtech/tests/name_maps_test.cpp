// The dialog's name maps: list-file lines, lookups in both directions, fallback tables.
#include <gtest/gtest.h>

#include "list_file_lines.h"
#include "material_fallback.h"
#include "name_map.h"
#include "ona_name_maps.h"

namespace axtech {

namespace {

struct LineCase {
  const char* line;
  bool taken;
  int key;
  const char* name;
};

TEST(MaterialListLines, AreReadAsNameBetweenFirstAndLastApostropheAndKeyAfterThem) {
  const LineCase cases[] = {
      {"'Steel'                    3\n", true, 3, "Steel"},
      {"'*** Material Desc.  Material Code\n", false, 0, ""},
      {"'  Tungsten Carbide '   4\n", true, 4, "Tungsten Carbide"},
      {"'Steel\n", true, 0, ""},           // no second apostrophe: key 0, empty name
      {"  5 'Steel\n", true, 5, ""},       // ... the key then comes from the whole line
      {"Steel 3\n", false, 0, ""},         // no apostrophe at all
      {"'Copper'\n", true, 0, "Copper"},   // no number after the name
      {"'Brass'  -2 trailing\n", true, -2, "Brass"},
      {"x'Brass' 9\n", true, 9, "Brass"},
      // Names that hold apostrophes come back whole.
      {"'O'Brien Steel'                    3\n", true, 3, "O'Brien Steel"},
      {"'Brass' OR '1'='1 <x>'                    11\n", true, 11, "Brass' OR '1'='1 <x>"},
      {"'St***eel' 3\n", false, 0, ""},    // "***" anywhere makes a header line
  };
  for (const auto& c : cases) {
    const auto entry = ParseMaterialLine(c.line);
    ASSERT_EQ(entry.has_value(), c.taken) << c.line;
    if (!entry) continue;
    EXPECT_EQ(entry->key, c.key) << c.line;
    EXPECT_EQ(entry->name, c.name) << c.line;
  }
}

TEST(WireListLines, AreReadAsKeyBeforeTheApostropheAndNameBeforeTheLastBracket) {
  const LineCase cases[] = {
      {"7 'Brass <0.25>' 0.25\n", true, 7, "Brass"},
      {"'*** Wire Code | Wire desc | wirediameter\n", false, 0, ""},
      {"12 ' Zinc coated  <0.30>' 0.3\n", true, 12, "Zinc coated"},
      {"3 ' Brass ' 0.25\n", true, 3, " Brass "},  // without "<" the name stays untrimmed
      {"4 'Brass <0.25\n", true, 4, ""},           // no second apostrophe: empty name
      {"'Brass <0.25>' 0.25\n", true, 0, "Brass"}, // no key before the apostrophe: 0
      {"8 Brass 0.25\n", false, 0, ""},
      // Labels with apostrophes and " <" of their own come back whole.
      {"9 'Brass 'X' <0.25>' 0.25\n", true, 9, "Brass 'X'"},
      {"10 'Brass' OR '1'='1 <x> <0.25>' 0.25\n", true, 10, "Brass' OR '1'='1 <x>"},
  };
  for (const auto& c : cases) {
    const auto entry = ParseWireLine(c.line);
    ASSERT_EQ(entry.has_value(), c.taken) << c.line;
    if (!entry) continue;
    EXPECT_EQ(entry->key, c.key) << c.line;
    EXPECT_EQ(entry->name, c.name) << c.line;
  }
}

TEST(WireListLines, KeepTheirDiameter) {
  const std::pair<const char*, const char*> cases[] = {
      {"7 'Brass <0.25>' 0.25\r\n", "0.25"},  // after the quoted field
      {"8 'Brass <0.3>'\n", "0.3"},            // else between its brackets
      {"9 'Brass'\n", ""},
      {"10 'a <b> <0.2>'  0.20 \n", "0.20"},
  };
  for (const auto& [line, diameter] : cases) {
    const auto entry = ParseWireLine(line);
    ASSERT_TRUE(entry) << line;
    EXPECT_EQ(entry->diameter, diameter) << line;
  }
}

TEST(WireKeys, AreFoundByLabelAndDiameterTogether) {
  OnaNameMaps maps;
  maps.WirMap = {{11, "Brass"}, {12, "Brass"}, {13, "brass"}, {14, "Zinc"}};
  maps.WirDiameters = {{11, "0.25"}, {12, "0.3"}, {13, "0.3"}, {14, "0.25"}};
  const struct {
    const char* label;
    const char* diameter;
    int key;
  } cases[] = {
      {"Brass", "0.25", 11}, {"Brass", "0.30", 13},  // numbers compare as numbers; the last match wins
      {" BRASS ", "0.25", 11}, {"Brass", "0.2", -1}, {"Copper", "0.25", -1}, {"Brass", "", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(maps.WirKeyByLabelAndDiameter(c.label, c.diameter), c.key) << c.label << c.diameter;
  EXPECT_EQ(maps.WirKeyByName("Brass"), 13);  // by label alone every diameter gets one key
}

TEST(NameMapLookups, FindTextsByKeyAndKeysByNameIgnoringCase) {
  const NameMap map{{1, "Steel"}, {3, "STEEL"}, {5, " Brass "}, {7, "Copper"}};
  struct {
    const char* name;
    int key;
  } const byName[] = {
      {"steel", 3},      // texts that differ only in case: the larger key
      {"  Copper\t", 7}, // the asked name is trimmed ...
      {"Brass", -1},     // ... an entry's text is not
      {" Brass ", -1},
      {"Graphite", -1},
      {"", -1},
  };
  for (const auto& c : byName) EXPECT_EQ(KeyByName(map, c.name), c.key) << c.name;
  EXPECT_EQ(NameByKey(map, 7), "Copper");
  EXPECT_EQ(NameByKey(map, 2), "");
  EXPECT_EQ(NameByKey(map, -1), "");  // the key of an earlier failed lookup
}

TEST(MaterialFallback, IsChosenByTheMachineModel) {
  struct {
    const char* model;
    const NameMap* table;
  } const cases[] = {
      {"ONA_AF25", &MatMapAF()},   {"X ONA_AE ONA_AF", &MatMapAF()}, {"ONA_AE", &MatMapAE()},
      {"ONA_AV", &MatMapAV()},     {"", &MatMapAV()},                {"ona_af", &MatMapAV()},
  };
  for (const auto& c : cases) EXPECT_EQ(&FallbackMaterials(c.model), c.table) << c.model;
  EXPECT_EQ(MatMapAF().size(), 7u);
  EXPECT_EQ(MatMapAV().size(), 10u);
  EXPECT_EQ(MatMapAV().count(7) + MatMapAV().count(8), 0u);
  EXPECT_EQ(NameByKey(MatMapAV(), 10), "Ceramic Matrix Composit");
  EXPECT_EQ(NameByKey(MatMapAF(), 11), "");
  EXPECT_EQ(NameByKey(MatMapAE(), 6), "Multicrystalline Diamond");
}

}  // namespace

}  // namespace axtech
