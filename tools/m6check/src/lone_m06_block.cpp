#include "lone_m06_block.h"

#include <string>

#include "platform/strings.h"
#include "platform/text_convert.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsLoneM06Block(std::string_view block) {
  if (block.find("M06") == std::string_view::npos) return false;
  if (block.ends_with(';')) block.remove_suffix(1);
  std::string rest = platform::Trim(platform::ReplaceAll(platform::Trim(block), "M06", ""));
  if (!rest.empty() && rest.front() == 'N') {
    // The block number runs up to the first non-digit, which goes with it.
    rest += ' ';
    std::size_t end = 1;
    while (IsDigit(rest[end])) ++end;
    rest = platform::Trim(std::string_view(rest).substr(end + 1));
  }
  return rest.empty();
}
