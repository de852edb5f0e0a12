#include "tool_change_fold.h"

#include <string>

#include "lone_m06_block.h"
#include "platform/text_convert.h"

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool Contains(std::string_view block, std::string_view text) {
  return block.find(text) != std::string_view::npos;
}

// The target trimmed, with " M06" placed before its end-of-block, which is written as " ;".
std::string WithToolChange(std::string_view target) {
  std::string text = platform::Trim(target);
  std::string ending;
  if (text.ends_with(';')) {
    text = platform::Trim(std::string_view(text).substr(0, text.size() - 1));
    ending = " ;";
  }
  return text + " M06" + ending;
}

}  // namespace

// Deleting a folded block moves the following ones up, so each block is only ever compared
// with the last one or two blocks kept before it. Tracking those two and deleting every folded
// block at the end gives the same lines in one pass, where deleting one by one would cost time
// in proportion to the program's length for every fold.
void FoldLoneToolChanges(platform::LineList& lines) {
  std::vector<bool> folded(lines.Count());
  std::size_t lastKept = kNone;
  std::size_t keptBefore = kNone;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    if (lastKept != kNone && IsLoneM06Block(lines[i])) {
      std::size_t target = kNone;
      if (Contains(lines[lastKept], "G00")) {
        target = lastKept;
      } else if ((Contains(lines[lastKept], "M01") || Contains(lines[lastKept], "M00")) &&
                 keptBefore != kNone && Contains(lines[keptBefore], "G00")) {
        target = keptBefore;
      }
      if (target != kNone && !Contains(lines[target], "M06")) {
        lines.Set(target, WithToolChange(lines[target]));
        folded[i] = true;
        continue;
      }
    }
    keptBefore = lastKept;
    lastKept = i;
  }
  lines.DeleteMarked(folded);
}
