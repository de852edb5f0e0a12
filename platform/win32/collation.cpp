#include "platform/collation.h"

#include <windows.h>

#include <algorithm>
#include <numeric>

namespace platform {
namespace {

// Text that is valid UTF-8 is read as UTF-8, any other 8-bit text in the system's code page.
std::wstring Decode(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  UINT codePage = CP_UTF8;
  int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length == 0) {
    codePage = CP_ACP;
    length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

// The user's order, case ignored, punctuation counting as characters (not the word order,
// which would pass over hyphens and apostrophes).
constexpr DWORD kIgnoreCase = NORM_IGNORECASE | SORT_STRINGSORT;

int Compare(const std::wstring& a, const std::wstring& b) {
  const int result = CompareStringW(LOCALE_USER_DEFAULT, kIgnoreCase, a.data(), static_cast<int>(a.size()),
                                    b.data(), static_cast<int>(b.size()));
  return result == 0 ? a.compare(b) : result - CSTR_EQUAL;
}

}  // namespace

int CompareTextIgnoringCase(std::string_view a, std::string_view b) { return Compare(Decode(a), Decode(b)); }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  const std::wstring whole = Decode(text);
  const std::wstring start = Decode(prefix);
  return whole.size() >= start.size() && Compare(whole.substr(0, start.size()), start) == 0;
}

void SortIgnoringCase(std::vector<std::string>& texts) {
  std::vector<std::wstring> decoded;
  decoded.reserve(texts.size());
  for (const std::string& text : texts) decoded.push_back(Decode(text));
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) { return Compare(decoded[x], decoded[y]) < 0; });
  std::vector<std::string> sorted;
  sorted.reserve(texts.size());
  for (std::size_t index : order) sorted.push_back(std::move(texts[index]));
  texts = std::move(sorted);
}

}  // namespace platform
