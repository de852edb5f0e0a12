#pragma once
#include <string>

#include "hostapi/calls.h"

namespace host {

// A user-visible text of a plug-in: its message number and the default text the host
// translates (see host::Message). Every translated text is one of these, declared once.
struct MessageText {
  int number;
  const char* defaultText;
  std::string Translated() const { return host::Message(number, defaultText); }
};

// The messages both plug-ins show.
inline constexpr MessageText kNoMatchingTechnology{5167, "*We found no matching Technology!"};
inline constexpr MessageText kDatabaseInvalid{4527, "*The Technology Database File is invalid or it is missing."};

}  // namespace host
