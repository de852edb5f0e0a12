/*
 * Builds the self-closing XML request elements sent to ONA's library. Each builder hands fixed
 * attribute names with their values to Element, which writes them in the order given and escapes
 * only the values through XmlEscaped. StoreTechnologies reads these same element and attribute
 * names back from the request.
 */
#include "ona_requests.h"

#include <initializer_list>
#include <utility>

#include "platform/strings.h"

namespace axtech {

namespace {

using Attribute = std::pair<const char*, std::string_view>;

// Element and attribute names are written as given, unescaped; all of them are literals in this
// file.
std::string Element(const char* name, std::initializer_list<Attribute> attributes) {
  std::string element = "<";
  element += name;
  for (const auto& [attribute, value] : attributes) {
    element += ' ';
    element += attribute;
    element += "=\"";
    element += XmlEscaped(value);
    element += '"';
  }
  return element + "/>";
}

}  // namespace

std::string XmlEscaped(std::string_view value) {
  std::string escaped;
  // The unescaped length is a lower bound, since every replacement only lengthens the text.
  escaped.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      // An XML reader turns a raw line break or tab in an attribute into a blank.
      case '\r': escaped += "&#13;"; break;
      case '\n': escaped += "&#10;"; break;
      case '\t': escaped += "&#9;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string DiameterText(double diameterMetres) {
  // "%f" gives six decimals: 0.00025 becomes "0.250000" and the cut keeps "0.25". From 10 mm up,
  // it keeps one decimal: 0.012 gives "12.0".
  return platform::Format("%f", diameterMetres * 1000).substr(0, 4);
}

std::string MaterialRequest(std::string_view code, std::string_view material, std::string_view machineCode) {
  return Element("MATERIAL", {{"CODE", code}, {"MATERIAL", material}, {"MACHINE_CODE", machineCode}});
}

std::string WireRequest(std::string_view wireName, std::string_view label, std::string_view diameterText,
                        std::string_view machineCode) {
  // ReadRequest cuts the value at " mm" again when it reads the request back.
  const std::string diameter = std::string(diameterText) + " mm";
  return Element("WIRE", {{"CODE", wireName}, {"WIRE", label}, {"DIAMETER", diameter}, {"MACHINE_CODE", machineCode}});
}

std::string PressureRequest(std::string_view code, std::string_view machineCode) {
  return Element("PRESSURE", {{"CODE", code}, {"MACHINE_CODE", machineCode}});
}

std::string TrimcutRequest(std::string_view code, std::string_view machineCode) {
  return Element("TRIM", {{"CODE", code}, {"MACHINE_CODE", machineCode}});
}

std::string HeightRequest(std::string_view code) { return Element("Height", {{"CODE", code}}); }

}  // namespace axtech
