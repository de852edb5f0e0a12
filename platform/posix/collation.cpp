#include "platform/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <numeric>

namespace platform {
namespace {

// The user's locale; the C/POSIX environment states no language, and ICU's POSIX order would
// set every capital before every small letter, so it gets the language-neutral root order.
icu::Locale UserLocale() {
  const icu::Locale user = icu::Locale::getDefault();
  return std::string_view(user.getVariant()) == "POSIX" ? icu::Locale::getRoot() : user;
}

// Secondary strength: letters and accents count, case does not.
icu::Collator* TheCollator() {
  static std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> created(icu::Collator::createInstance(UserLocale(), status));
    if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
    created->setStrength(icu::Collator::SECONDARY);
    return created;
  }();
  return collator.get();
}

// Text read on this system is mostly UTF-8; 8-bit text that is not valid UTF-8 is read as the
// Windows Western code page, which the files of the original setting use.
icu::UnicodeString Decode(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status))
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()), "windows-1252");
}

std::string SortKey(const icu::Collator& collator, std::string_view text) {
  const icu::UnicodeString decoded = Decode(text);
  std::string key(64, '\0');
  int32_t size = collator.getSortKey(decoded, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
  if (size > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<std::size_t>(size));
    size = collator.getSortKey(decoded, reinterpret_cast<uint8_t*>(key.data()), size);
  }
  key.resize(static_cast<std::size_t>(size));
  return key;
}

// Without a collator (no locale data): ASCII letters folded, bytes compared.
int FallbackCompare(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

int CompareTextIgnoringCase(std::string_view a, std::string_view b) {
  const icu::Collator* collator = TheCollator();
  if (!collator) return FallbackCompare(a, b);
  UErrorCode status = U_ZERO_ERROR;
  return collator->compare(Decode(a), Decode(b), status);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  const icu::UnicodeString whole = Decode(text);
  const icu::UnicodeString start = Decode(prefix);
  return whole.length() >= start.length() &&
         whole.caseCompare(0, start.length(), start, U_FOLD_CASE_DEFAULT) == 0;
}

void SortIgnoringCase(std::vector<std::string>& texts) {
  const icu::Collator* collator = TheCollator();
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  if (collator) {
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const std::string& text : texts) keys.push_back(SortKey(*collator, text));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return keys[x] < keys[y]; });
  } else {
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return FallbackCompare(texts[x], texts[y]) < 0; });
  }
  std::vector<std::string> sorted;
  sorted.reserve(texts.size());
  for (std::size_t index : order) sorted.push_back(std::move(texts[index]));
  texts = std::move(sorted);
}

}  // namespace platform
