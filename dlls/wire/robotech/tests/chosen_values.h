#pragma once
#include "fanuc_queries.h"

namespace robotech {

// One complete choice down the dialog's lists, matching a row of the test tables.
inline QueryValues ChosenQueryValues() {
  QueryValues v;
  v.series = "0iD";
  v.material = "D2..A2";
  v.wire = "0.25";
  v.height = "50";
  v.range = "40-60";
  v.nozzle = "0.1";
  v.condition = "3S";
  v.cuts = "3";
  v.punchOrDie = "Die";
  v.speed = "12";
  return v;
}

}  // namespace robotech
