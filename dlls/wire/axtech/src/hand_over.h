#pragma once
#include <string>
#include <vector>

// The six positions a chosen ONA technology is handed to the host's data block with.
namespace axtech {

// The dialog's state at OK, as shown. A list without a selection gives the empty text.
struct HandOverValues {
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
struct HandOverLines {
  std::string params;           // position 2
  std::string offsets;          // position 3
  std::string criteria;         // position 4
  std::string technologyNames;  // position 5
  std::string trimcuts;         // position 6
  std::string feedRate;         // position 7
};

HandOverLines FormatHandOver(const HandOverValues& values);

// Whether the technology can be handed over: a name, 1 to 20 cuts, and an offset and a
// trim-cut name (ROUGH, ROUGH +1F, ...) for each of its cuts.
bool IsCompleteTechnology(const HandOverValues& values);

// OK: 1 at position 1, then the lines at positions 2 to 7 of the data block. Nothing chosen is
// host::WriteNothingChosen.
void WriteHandOver(int blockId, const HandOverValues& values);

}  // namespace axtech
