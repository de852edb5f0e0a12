#pragma once
#include <string>
#include <string_view>

#include "platform/api.h"

// Pieces of SQL text: literals in the safe form, the Access dialect, and number texts.
namespace platform::db {

// A text value as an SQL literal: between apostrophes, every apostrophe doubled.
PLATFORM_API std::string SqlTextLiteral(std::string_view value);
// True when the text is a plain decimal number ("3", "-0.25", "12.", ".5", "1e-3").
PLATFORM_API bool IsSqlNumber(std::string_view text);

// The engine's form of an Access statement, changed only outside quoted texts and [names]:
// "DELETE * FROM" loses its "*", and a number glued to the next word ("50AND") is parted.
PLATFORM_API std::string FromAccessDialect(std::string_view accessSql);

// A number as the Access driver prints it: up to 15 significant digits, no exponent, no
// trailing zeros or point (50, 0.25, 12.5, -3, 0.0001).
PLATFORM_API std::string AccessNumberText(double value);

}  // namespace platform::db
