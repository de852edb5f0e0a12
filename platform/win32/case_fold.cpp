#include "../src/case_fold.h"

#include <windows.h>

#include <vector>

namespace platform {
namespace {

// The lower-case form of every code unit of the basic plane, from the system's tables, made once.
std::vector<wchar_t> LowerCaseTable() {
  std::vector<wchar_t> units(0x10000);
  for (std::size_t unit = 0; unit < units.size(); ++unit) units[unit] = static_cast<wchar_t>(unit);
  std::vector<wchar_t> lower(units.size());
  const int mapped = LCMapStringW(LOCALE_INVARIANT, LCMAP_LOWERCASE, units.data(), static_cast<int>(units.size()),
                                  lower.data(), static_cast<int>(lower.size()));
  if (mapped != static_cast<int>(units.size())) return units;
  for (std::size_t unit = 0xD800; unit < 0xE000; ++unit) lower[unit] = static_cast<wchar_t>(unit);
  return lower;
}

}  // namespace

char32_t FoldCase(char32_t codePoint) {
  static const std::vector<wchar_t> table = LowerCaseTable();
  return codePoint < table.size() ? static_cast<char32_t>(static_cast<char16_t>(table[codePoint])) : codePoint;
}

}  // namespace platform
