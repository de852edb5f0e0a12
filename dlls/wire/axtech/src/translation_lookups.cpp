/*
 * Maps names received from ONA to the host's keys and translations by scanning the plug-in's
 * translation lists from start to end. No lookup stops at a match, so when several entries match,
 * the last one decides. Without any match, the output argument keeps the value it had.
 */
#include "hostapi/calls.h"
#include "platform/strings.h"
#include "translation_lists.h"

namespace axtech {

namespace {

// Trims before lower-casing, so " Steel" and "STEEL " both fold to "steel".
std::string Folded(const std::string& text) { return platform::ToLower(platform::TrimWhiteSpace(text)); }

}  // namespace

void MaterialKeyOf(const TranslationLists& lists, const std::string& materialName, std::string& key) {
  const std::string wanted = Folded(materialName);
  for (const MaterialType& type : lists.MaterialTypes)
    if (Folded(type.Material) == wanted) key = platform::Format("%d", type.ID);
}

void WireKeyOf(const TranslationLists& lists, const std::string& label, std::string& diameter, std::string& key) {
  const std::string wanted = Folded(label);
  // The caller's text is folded in place. A Diameter of 0.00025 metres gives 0.00025 * 1000
  // printed as "0.25", which matches a received " 0.25 ".
  diameter = Folded(diameter);
  for (const WireType& type : lists.WireTypes)
    if (Folded(type.Label) == wanted && platform::Format("%1.2f", type.Diameter * 1000) == diameter)
      key = platform::Format("%d", type.ID);
}

void TranslateMaterialName(const TranslationLists& lists, std::string& materialName, int materialKey) {
  // The loop overwrites materialName, so the received text is kept here; every matching entry is
  // then translated with it as the default.
  const std::string received = materialName;
  for (const MaterialType& type : lists.MaterialTypes)
    if (type.ID == materialKey) materialName = host::Message(type.TranslationID, received);
}

}  // namespace axtech
