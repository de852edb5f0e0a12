/*
 * Composes the SQL text for each step of the selection cascade against the [Standard] table:
 * materials of a series, then wire diameters, heights, height ranges (KombHeight), nozzles,
 * conditions, punch/die values, average speeds and finally the full technology row, each step
 * filtering by every value chosen before it. Text values pass through Text, number values through
 * Number, which throws QueryValueError for a value that is not a number, so a caller gets either a
 * whole statement or the exception. Each query but Technology and Preselection groups by its
 * selected column, so every distinct value comes back once.
 */
#include "fanuc_queries.h"

#include "platform/db/sql_text.h"

namespace robotech {
namespace {

std::string Text(const std::string& value) { return platform::db::SqlTextLiteral(value); }

// The value goes in unchanged, so a wire of "0.25" appears as 0.25; an empty height throws with
// the message "height '' is not a number".
std::string Number(const std::string& value, const char* what) {
  if (!platform::db::IsSqlNumber(value)) throw QueryValueError(std::string(what) + " '" + value + "' is not a number");
  return value;
}

// The filter prefix shared by every query after Materials; Preselection does not use it, as no
// series is known there.
std::string SeriesAndMaterial(const QueryValues& v) {
  return "Series=" + Text(v.series) + " AND MaterialName=" + Text(v.material);
}

}  // namespace

namespace query_text {

// Only the series restricts this list, so it holds every material of that series.
std::string Materials(const QueryValues& v) {
  return "SELECT MaterialName FROM [Standard] WHERE Series=" + Text(v.series) + " GROUP BY MaterialName;";
}

// The only query with an ORDER BY; the others return their groups in whatever order the database
// gives.
std::string WireDiameters(const QueryValues& v) {
  return "SELECT WireDiameter FROM [Standard] WHERE " + SeriesAndMaterial(v) +
         " GROUP BY WireDiameter ORDER BY WireDiameter";
}

std::string Heights(const QueryValues& v) {
  return "SELECT Height FROM [Standard] WHERE " + SeriesAndMaterial(v) +
         " AND WireDiameter=" + Number(v.wire, "wire diameter") + " GROUP BY Height";
}

// Height ranges come back as text, which is why the later queries compare KombHeight as a quoted
// literal.
std::string CombinedHeights(const QueryValues& v) {
  return "SELECT KombHeight FROM [Standard] WHERE " + SeriesAndMaterial(v) +
         " AND Height=" + Number(v.height, "height") + "AND WireDiameter=" + Number(v.wire, "wire diameter") +
         " GROUP BY KombHeight";
}

std::string Nozzles(const QueryValues& v) {
  return "SELECT Nozzle FROM [Standard] WHERE " + SeriesAndMaterial(v) +
         " AND WireDiameter=" + Number(v.wire, "wire diameter") + "AND Height=" + Number(v.height, "height") +
         "AND KombHeight=" + Text(v.range) + " GROUP BY Nozzle";
}

std::string Conditions(const QueryValues& v) {
  return "SELECT Condition FROM [Standard] WHERE " + SeriesAndMaterial(v) +
         " AND Height=" + Number(v.height, "height") + "AND WireDiameter=" + Number(v.wire, "wire diameter") +
         "AND Nozzle=" + Text(v.nozzle) + " AND KombHeight=" + Text(v.range) + " GROUP BY Condition";
}

// The first query to need the cut count, which the dialog sets from the chosen condition.
std::string PunchOrDie(const QueryValues& v) {
  return "SELECT PunchOrDie FROM [Standard] WHERE " + SeriesAndMaterial(v) +
         " AND Height=" + Number(v.height, "height") + "AND WireDiameter=" + Number(v.wire, "wire diameter") +
         "AND Condition=" + Text(v.condition) + " AND Nozzle=" + Text(v.nozzle) +
         " AND NumberOfCuts=" + Number(v.cuts, "number of cuts") + "AND KombHeight=" + Text(v.range) +
         " GROUP BY PunchOrDie";
}

// The distinct speeds found here are what the quality buttons choose between.
std::string AverageSpeeds(const QueryValues& v) {
  return "SELECT AverageSpeed FROM [Standard] WHERE " + SeriesAndMaterial(v) +
         " AND Height=" + Number(v.height, "height") + " AND WireDiameter=" + Number(v.wire, "wire diameter") +
         " AND Nozzle=" + Text(v.nozzle) + " AND Condition=" + Text(v.condition) +
         " AND PunchOrDie=" + Text(v.punchOrDie) + " AND NumberOfCuts=" + Number(v.cuts, "number of cuts") +
         " AND KombHeight=" + Text(v.range) + " GROUP BY AverageSpeed";
}

// Returns whole rows; the dialog counts them first and reads one only when exactly one matches.
std::string Technology(const QueryValues& v) {
  return "SELECT * FROM [Standard] WHERE " + SeriesAndMaterial(v) +
         " AND Height=" + Number(v.height, "height") + "AND WireDiameter=" + Number(v.wire, "wire diameter") +
         "AND Nozzle=" + Text(v.nozzle) + " AND Condition=" + Text(v.condition) +
         " AND PunchOrDie=" + Text(v.punchOrDie) + " AND AverageSpeed=" + Number(v.speed, "average speed") +
         " AND NumberOfCuts=" + Number(v.cuts, "number of cuts") + "AND KombHeight=" + Text(v.range);
}

// Only checks that some row exists for the host's material, wire and height; an empty result makes
// the dialog show that no technology matches.
std::string Preselection(const QueryValues& v) {
  return "SELECT MaterialName FROM [Standard] WHERE MaterialName=" + Text(v.material) +
         " AND WireDiameter=" + Number(v.wire, "wire diameter") + " AND Height=" + Number(v.height, "height");
}

}  // namespace query_text
}  // namespace robotech
