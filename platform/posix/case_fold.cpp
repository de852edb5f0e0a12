/*
 * Maps one code point to its case-free form using ICU's default case folding.
 */
#include "../src/case_fold.h"

#include <unicode/uchar.h>

namespace platform {

char32_t FoldCase(char32_t codePoint) {
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(codePoint), U_FOLD_CASE_DEFAULT));
}

}  // namespace platform
