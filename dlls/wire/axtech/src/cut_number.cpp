/*
 * Maps a cut name to its trim-cut number by exact comparison with "ROUGH" and "ROUGH +nF".
 */
#include "cut_number.h"

namespace axtech {

std::string CutNumberOf(const std::string& cutName) {
  if (cutName == "ROUGH") return "0";
  for (int cut = 1; cut <= 20; ++cut)
    if (cutName == "ROUGH +" + std::to_string(cut) + "F") return std::to_string(cut);
  return {};
}

}  // namespace axtech
