#pragma once

// Simple case folding of one Unicode code point (one code point to one), as text comparisons
// without regard to case need it. Each system supplies it from its own character tables.
namespace platform {

char32_t FoldCase(char32_t codePoint);

}  // namespace platform
