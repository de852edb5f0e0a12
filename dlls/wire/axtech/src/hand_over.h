#pragma once
#include <string>
#include <vector>

namespace axtech {

// What the ONA dialog hands to the host's macro data block when the user leaves it.

// The dialog's state at OK, as shown. A list without a selection gives the empty text.
struct HandOverInput {
  std::string cuts;            // field 2008, the number of cuts
  std::string height;          // list 2002
  int materialKey = -1;        // MatKeyByName of list 2004
  std::string wireDiameter;    // list 2016
  int wireTypeKey = -1;        // WirKeyByName of list 2009
  std::string flushing;        // list 2003
  std::string trimcutTech;     // list 2005
  std::vector<std::string> offsets;    // offset of each cut as shown, cut 1 first
  std::vector<std::string> powerList;  // name of each cut, cut 1 first
  std::string technologyName;  // field 2001
  std::string chosenFeedRate;
};

// Positions 2 to 7 of the block; positions 2 to 6 hold at most 4095 characters each.
struct HandOverTexts {
  std::string params;           // position 2
  std::string offsets;          // position 3
  std::string criteria;         // position 4
  std::string technologyNames;  // position 5
  std::string trimcuts;         // position 6
  std::string feedRate;         // position 7
};

HandOverTexts FormatHandOver(const HandOverInput& input);

// Whether the technology can be handed over: a name, 1 to 20 cuts, and an offset and a
// trim-cut name (ROUGH, ROUGH +1F, ...) for each of its cuts.
bool IsCompleteTechnology(const HandOverInput& input);

// OK: 1 at position 1, then positions 2 to 7, in position order.
void WriteHandOver(int dataBlockId, const HandOverTexts& texts);
// Cancel, or OK without a complete technology: 0 at position 1 and nothing else.
void WriteNothingChosen(int dataBlockId);

}  // namespace axtech
