#pragma once
#include <stdexcept>
#include <string>

// The query texts sent to the Fanuc technology database, composed from the dialog's current
// values. Text values go in as quoted literals (apostrophes doubled); number values must be
// numbers, so no value can change the statement.
namespace robotech {

struct QueryValues {
  std::string series;      // "0iD" or "1iD"
  std::string material;    // database name of the chosen material
  std::string wire;        // number
  std::string height;      // number
  std::string range;       // height range
  std::string nozzle;
  std::string condition;
  std::string cuts;        // number
  std::string punchOrDie;  // "Punch", "Die" or "x"
  std::string speed;       // number
};

// A value that cannot go into a query (a number column given a text that is no number).
struct QueryValueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace query_text {

std::string Materials(const QueryValues& v);
std::string WireDiameters(const QueryValues& v);
std::string Heights(const QueryValues& v);
std::string CombinedHeights(const QueryValues& v);
std::string Nozzles(const QueryValues& v);
std::string Conditions(const QueryValues& v);
std::string PunchOrDie(const QueryValues& v);
std::string AverageSpeeds(const QueryValues& v);
std::string Technology(const QueryValues& v);
// Material, wire and height only: the start values of the host, before any series is known.
std::string Preselection(const QueryValues& v);

}  // namespace query_text
}  // namespace robotech
