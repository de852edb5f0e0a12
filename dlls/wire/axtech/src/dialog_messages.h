#pragma once
#include <string>

// A user-visible text of the ONA dialog: its message number and the default text the host
// translates (see host::Message).
struct MessageText {
  int number;
  const char* defaultText;
  std::string Translated() const;
};

inline constexpr MessageText kNoMatchingTechnology{5167, "*We found no matching Technology!"};
inline constexpr MessageText kDatabaseInvalid{
    4527, "*The Technology Database File is invalid or it is missing."};

// Message 5167 in a box captioned with message 4527: no post-data folder, so no database and
// no list files.
void ShowNoMatchingTechnology();
