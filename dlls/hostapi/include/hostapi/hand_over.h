#pragma once
#include <string>
#include <variant>
#include <vector>

// A dialog's outcome as the host's macro reads it: the data block the call named holds 1 at
// position 1 and the chosen values after it, or 0 at position 1 alone when nothing was chosen.
namespace host {

// One chosen value at its position of the block: a number or a text.
using HandOverField = std::variant<int, std::string>;

// 1 at position 1, then the fields at positions 2, 3, ... in order.
void WriteChosen(int blockId, const std::vector<HandOverField>& fields);
// Cancel, or OK without a choice to hand over: 0 at position 1 and nothing else.
void WriteNothingChosen(int blockId);

}  // namespace host
