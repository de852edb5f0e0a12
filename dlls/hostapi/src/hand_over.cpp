/*
 * Writes a dialog's outcome into a data block: the choice flag at position 1, then each field
 * through the overload that matches its type.
 */
#include "hostapi/hand_over.h"

#include "hostapi/calls.h"

namespace host {
namespace {

struct FieldWriter {
  int blockId, position;
  void operator()(int value) const { VdmAddInt(blockId, position, value); }
  void operator()(const std::string& text) const { VdmAddText(blockId, position, text); }
};

}  // namespace

void WriteChosen(int blockId, const std::vector<HandOverField>& fields) {
  VdmAddInt(blockId, 1, 1);
  int position = 2;
  // position++ gives each field the next slot: 2, 3, and so on.
  for (const HandOverField& field : fields) std::visit(FieldWriter{blockId, position++}, field);
}

void WriteNothingChosen(int blockId) { VdmAddInt(blockId, 1, 0); }

}  // namespace host
