#pragma once
#include <string>
#include <string_view>

namespace axtech {

// The request elements sent to ONA's library: one empty XML element each, attributes in a
// fixed order, no blanks but the one before each attribute. Values are XML-escaped, so a name
// with a quote or an ampersand still makes a well-formed request.

// The value with & < > " ' written as entities, and CR, LF and tab as character references
// (a reader would turn them into blanks).
std::string XmlEscaped(std::string_view value);

// The wire diameter as requests carry it: metres times 1000, printed "%f" and cut to four
// characters (0.00025 gives "0.25", 0.0001 gives "0.10").
std::string DiameterText(double diameterMetres);

// sMatXML: <MATERIAL CODE="..." MATERIAL="..." MACHINE_CODE="..."/>
std::string MaterialRequest(std::string_view code, std::string_view material, std::string_view machineCode);
// sWireXML: <WIRE CODE="..." WIRE="..." DIAMETER="... mm" MACHINE_CODE="..."/>
std::string WireRequest(std::string_view wireName, std::string_view label, std::string_view diameterText,
                        std::string_view machineCode);
// sPressureXML: <PRESSURE CODE="..." MACHINE_CODE="..."/>
std::string PressureRequest(std::string_view code, std::string_view machineCode);
// sTrimcutXML: <TRIM CODE="..." MACHINE_CODE="..."/>
std::string TrimcutRequest(std::string_view code, std::string_view machineCode);
// sHeightXML: <Height CODE="..."/>
std::string HeightRequest(std::string_view code);

}  // namespace axtech
