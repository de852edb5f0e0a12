/*
 * Wraps one ODBC connection to an Access file and runs the dialog's queries on it. Open builds the
 * connection string from the path and a password, and CheckUsable then runs a count over
 * [Standard] so that an unusable file fails at once. Each list query turns a QueryValues into SQL
 * text through query_text and returns the first field of every row as text, in recordset order.
 * CountTechnology and ReadTechnology run the same technology query: the first counts its rows, the
 * second reads the first row's fields by name. Close does nothing on a connection that is not
 * open.
 */
#include "fanuc_database.h"

#include <algorithm>

#include "fanuc_columns.h"
#include "platform/db/recordset.h"
#include "platform/strings.h"

namespace robotech {

std::string FanucConnectString(const std::string& databasePath, const std::string& password) {
  // A folder with ';' is quoted, so the whole path names the file.
  return "ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb)};DSN=;PWD=" + password +
         ";DBQ=" + platform::db::ConnectStringValue(databasePath);
}

void FanucDatabase::Open(const std::string& databasePath) {
  database_.Open(FanucConnectString(databasePath, platform::db::DatabasePassword(kFanucPassword)));
}

void FanucDatabase::Close() {
  if (database_.IsOpen()) database_.Close();
}

// The count itself is discarded; only whether the query throws matters.
void FanucDatabase::CheckUsable() { FirstColumn("SELECT COUNT(*) FROM [Standard]"); }

std::vector<std::string> FanucDatabase::FirstColumn(const std::string& sql) {
  platform::db::Recordset records(database_);
  records.Open(sql);
  std::vector<std::string> values;
  // Only field 0 is read, and a query with no rows gives an empty vector.
  for (; !records.IsEOF(); records.MoveNext()) values.push_back(records.GetFieldValue(0));
  return values;
}

std::vector<std::string> FanucDatabase::QueryMaterials(const QueryValues& v) {
  return FirstColumn(query_text::Materials(v));
}
std::vector<std::string> FanucDatabase::QueryWireDiameters(const QueryValues& v) {
  return FirstColumn(query_text::WireDiameters(v));
}
std::vector<std::string> FanucDatabase::QueryHeights(const QueryValues& v) {
  return FirstColumn(query_text::Heights(v));
}
std::vector<std::string> FanucDatabase::QueryCombinedHeights(const QueryValues& v) {
  return FirstColumn(query_text::CombinedHeights(v));
}
std::vector<std::string> FanucDatabase::QueryNozzles(const QueryValues& v) {
  return FirstColumn(query_text::Nozzles(v));
}
std::vector<std::string> FanucDatabase::QueryConditions(const QueryValues& v) {
  return FirstColumn(query_text::Conditions(v));
}
std::vector<std::string> FanucDatabase::QueryPunchOrDie(const QueryValues& v) {
  return FirstColumn(query_text::PunchOrDie(v));
}
std::vector<std::string> FanucDatabase::QueryAverageSpeeds(const QueryValues& v) {
  return FirstColumn(query_text::AverageSpeeds(v));
}
std::vector<std::string> FanucDatabase::QueryPreselection(const QueryValues& v) {
  return FirstColumn(query_text::Preselection(v));
}

int FanucDatabase::CountTechnology(const QueryValues& v) {
  platform::db::Recordset records(database_);
  records.Open(query_text::Technology(v));
  int count = 0;
  // Rows are counted by stepping through the recordset, not with SQL COUNT.
  for (; !records.IsEOF(); records.MoveNext()) ++count;
  return count;
}

TechnologyRow FanucDatabase::ReadTechnology(const QueryValues& v) {
  platform::db::Recordset records(database_);
  // The fields are read from the current row right after Open, which is the first row of the
  // result.
  records.Open(query_text::Technology(v));
  TechnologyRow row;
  row.ra = records.GetFieldValue("FindRA");
  row.numberOfCuts = records.GetFieldValue("NumberOfCuts");
  row.precision = records.GetFieldValue("Precision");
  row.averageSpeed = records.GetFieldValue("AverageSpeed");
  row.version = records.GetFieldValue("Version");
  // The dialog and the hand-over have eight cut columns; a row claiming more gives eight.
  row.cuts = std::clamp(platform::LeadingInt(row.numberOfCuts), 0, kCutColumns);
  // For example, NumberOfCuts "3" gives cuts 3, so slots 0 to 2 get RegistrationOfCut1..3,
  // FeedRateCut1..3 and OffsetCut1..3, and slots 3 to 7 stay empty strings; a value read below 0
  // gives 0, and no cut column is read.
  for (int i = 1; i <= row.cuts; ++i) {
    // Cut numbers count from 1 in the column names, while array slots count from 0.
    const auto slot = static_cast<std::size_t>(i - 1);
    row.registrations[slot] = records.GetFieldValue(CutColumn("RegistrationOfCut", i));
    row.feedRates[slot] = records.GetFieldValue(CutColumn("FeedRateCut", i));
    row.offsets[slot] = records.GetFieldValue(CutColumn("OffsetCut", i));
  }
  return row;
}

}  // namespace robotech
