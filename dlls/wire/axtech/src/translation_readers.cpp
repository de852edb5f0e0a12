/*
 * Loads the five translation lists from the XML translation file with tinyxml2, and keeps those
 * lists in one function-static instance. Each public reader hands ReadSection a section name, the
 * name of the section's first element and a builder for one record. ReadSection checks that the
 * path exists, parses the whole file, and only then clears and refills the list. Each reader
 * parses the file again on its own. TranslationFileFault uses the same loader to give the reason a
 * present file fails.
 */
#include <tinyxml2.h>

#include <cstdlib>

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/strings.h"
#include "translation_lists.h"

namespace axtech {

namespace {

std::string Text(const tinyxml2::XMLElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

// Integers read as atoi reads them, as the XML library's integer attributes do.
int Integer(const tinyxml2::XMLElement& element, const char* name) {
  const char* value = element.Attribute(name);
  // A missing attribute reads as 0.
  return value ? platform::LeadingInt(value) : 0;
}

double Number(const tinyxml2::XMLElement& element, const char* name) {
  const char* value = element.Attribute(name);
  // strtod takes the leading number and ignores what follows, so "0.25mm" gives 0.25 and text with
  // no number gives 0.0. The decimal point follows the current C locale.
  return value ? std::strtod(value, nullptr) : 0.0;
}

// Loads the file into the document; false with the reason when it cannot be read or parsed.
bool LoadDocument(const std::string& path, tinyxml2::XMLDocument& document, std::string* reason) {
  std::string readError;
  const auto text = platform::ReadWholeFile(path, &readError);
  if (!text) {
    if (reason) *reason = "XML File could not be read: " + readError;
    return false;
  }
  // The text is parsed with its explicit size, so it need not end in a null byte.
  if (document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
    if (reason) *reason = std::string("XML File is not well-formed: ") + document.ErrorStr();
    return false;
  }
  return true;
}

// Reads one section: the first element named listElement under Types/section, then every
// following sibling, whatever its name.
template <typename Record, typename ReadRecord>
bool ReadSection(const std::string& path, const std::string& missingFileText, const char* section,
                 const char* listElement, std::vector<Record>& list, ReadRecord readRecord) {
  // A directory at the path passes this check, fails in LoadDocument, and so returns false without
  // a message box.
  if (!platform::FileExists(path) && !platform::DirectoryExists(path)) {
    platform::ShowMessageBox(missingFileText);
    return false;
  }
  tinyxml2::XMLDocument document;
  // Returning before clear() is what lets a file that does not parse leave the list's old content
  // in place.
  if (!LoadDocument(path, document, nullptr)) return false;
  list.clear();
  const auto* root = document.FirstChildElement("Types");
  const auto* sectionElement = root ? root->FirstChildElement(section) : nullptr;
  const auto* first = sectionElement ? sectionElement->FirstChildElement(listElement) : nullptr;
  // Siblings are taken by any name, so elements after the first listElement are read whatever
  // their name; elements before it are skipped. A missing Types, section or first element leaves
  // the list empty and still returns true.
  for (const auto* element = first; element; element = element->NextSiblingElement())
    list.push_back(readRecord(*element));
  return true;
}

// Pressure, trim-cut and height entries keep only their CODE attribute.
std::string Code(const tinyxml2::XMLElement& element) { return Text(element, "CODE"); }

const char* const kNotOpened = "XML File could not be opened";

}  // namespace

TranslationLists& TheTranslationLists() {
  // A function-local static, built on the first call, so every caller gets the same lists.
  static TranslationLists lists;
  return lists;
}

std::optional<std::string> TranslationFileFault(const std::string& sONAMaterialWireFilepath) {
  // A missing file is not reported here; the readers show their message box for that case.
  if (!platform::FileExists(sONAMaterialWireFilepath) && !platform::DirectoryExists(sONAMaterialWireFilepath))
    return std::nullopt;
  tinyxml2::XMLDocument document;
  std::string reason;
  if (LoadDocument(sONAMaterialWireFilepath, document, &reason)) return std::nullopt;
  return reason;
}

bool ReadMaterialTypes(const std::string& sONAMaterialWireFilepath, std::vector<MaterialType>& MaterialTypes) {
  // The material reader's message box shows the bare path, while the wire reader adds " ==> " and
  // kNotOpened and the code readers show kNotOpened alone.
  return ReadSection(sONAMaterialWireFilepath, sONAMaterialWireFilepath, "PostMaterial_NG", "Key", MaterialTypes,
                     [](const tinyxml2::XMLElement& key) {
                       return MaterialType{Integer(key, "ID"), Text(key, "Material"), Text(key, "Code"),
                                           Integer(key, "TranslationID")};
                     });
}

bool ReadWireTypes(const std::string& sONAMaterialWireFilepath, std::vector<WireType>& WireTypes) {
  return ReadSection(sONAMaterialWireFilepath, sONAMaterialWireFilepath + " ==> " + kNotOpened, "PostWireTypes_NG",
                     "Key", WireTypes, [](const tinyxml2::XMLElement& key) {
                       return WireType{Integer(key, "ID"), Text(key, "Wirename"), Text(key, "Label"),
                                       Number(key, "Diameter")};
                     });
}

bool ReadPressureTypes(const std::string& sONAMaterialWireFilepath, std::vector<std::string>& PressureCodes) {
  return ReadSection(sONAMaterialWireFilepath, kNotOpened, "PostPressureTypes", "PRESSURE", PressureCodes, Code);
}

bool ReadTrimcutTypes(const std::string& sONAMaterialWireFilepath, std::vector<std::string>& TrimCodes) {
  return ReadSection(sONAMaterialWireFilepath, kNotOpened, "PostTrimcutTypes", "TRIM", TrimCodes, Code);
}

bool ReadHeights(const std::string& sONAMaterialWireFilepath, std::vector<std::string>& HeightCodes) {
  return ReadSection(sONAMaterialWireFilepath, kNotOpened, "HEIGHT", "Height", HeightCodes, Code);
}

}  // namespace axtech
