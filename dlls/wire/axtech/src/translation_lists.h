#pragma once
#include <optional>
#include <string>
#include <vector>

namespace axtech {

// ONATechWireMaterial.xml: which of ONA's codes the host works with and how they map to the
// host's material and wire keys. Read into five lists that live as long as the plug-in; a
// reader replaces its list only when the file loaded.

struct MaterialType {
  int ID = 0;              // the host's material key
  std::string Material;    // the material's name, as sent to ONA
  std::string Code;        // ONA's material code
  int TranslationID = 0;   // host message number of the name's translation
};

struct WireType {
  int ID = 0;              // the host's wire key
  std::string Wirename;    // ONA's wire code
  std::string Label;       // the wire's name, as sent to ONA
  double Diameter = 0;     // metres
};

struct TranslationLists {
  std::vector<MaterialType> MaterialTypes;
  std::vector<WireType> WireTypes;
  std::vector<std::string> PressureCodes;
  std::vector<std::string> TrimCodes;
  std::vector<std::string> HeightCodes;
};

// The plug-in's lists, empty when it loads and kept between import runs.
TranslationLists& TheTranslationLists();

// Each reader: a missing file shows its message box and returns false; a file that does not
// parse returns false silently; in both cases the list keeps its content.
bool ReadMaterialTypes(const std::string& sONAMaterialWireFilepath, std::vector<MaterialType>& MaterialTypes);
bool ReadWireTypes(const std::string& sONAMaterialWireFilepath, std::vector<WireType>& WireTypes);
bool ReadPressureTypes(const std::string& sONAMaterialWireFilepath, std::vector<std::string>& PressureCodes);
bool ReadTrimcutTypes(const std::string& sONAMaterialWireFilepath, std::vector<std::string>& TrimCodes);
bool ReadHeights(const std::string& sONAMaterialWireFilepath, std::vector<std::string>& HeightCodes);

// Why a translation file that is there does not load ("could not be read: ...", "is not
// well-formed XML: ..."); nothing when it is missing or loads.
std::optional<std::string> TranslationFileFault(const std::string& sONAMaterialWireFilepath);

// The key of the last MaterialType whose Material equals the name, both trimmed and
// lower-cased, printed "%d"; the key text stays as it was without a match.
void MaterialKeyOf(const TranslationLists& lists, const std::string& materialName, std::string& key);
// The key of the last WireType whose trimmed, lower-cased Label equals the label and whose
// Diameter times 1000 printed "%1.2f" equals the diameter text. The diameter text itself is
// trimmed and lower-cased on the way.
void WireKeyOf(const TranslationLists& lists, const std::string& label, std::string& diameter, std::string& key);
// The host's translation (message group 3, the TranslationID of the last MaterialType with this
// key) of the name, with the received name as the default text.
void TranslateMaterialName(const TranslationLists& lists, std::string& materialName, int materialKey);

}  // namespace axtech
