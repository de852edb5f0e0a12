#pragma once
#include <string>

namespace axtech {

// The trim-cut number of a cut name: "ROUGH" gives "0", "ROUGH +1F" to "ROUGH +20F" give "1" to
// "20", any other text (compared exactly, case included) gives "".
std::string CutNumberOf(const std::string& cutName);

}  // namespace axtech
