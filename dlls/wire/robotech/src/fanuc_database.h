#pragma once
#include <array>
#include <string>
#include <vector>

#include "fanuc_queries.h"
#include "hand_over.h"
#include "platform/db/database.h"

// The dialog's connection to the Fanuc technology database and the queries it runs on it.
// Every query throws platform::db::DbException (or QueryValueError for a value that cannot go
// into its text); a connection that never opened makes every query throw.
namespace robotech {

inline constexpr const char* kFanucPassword = "K7W";

// "ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb)};DSN=;PWD=<password>;DBQ=<path>".
std::string FanucConnectString(const std::string& databasePath, const std::string& password);

// The values of the one technology row that matched.
struct TechnologyRow {
  std::string ra, numberOfCuts, precision, averageSpeed, version;
  int cuts = 0;  // the cuts read: NumberOfCuts, at most eight
  std::array<std::string, kCutColumns> registrations, offsets, feedRates;
};

class FanucDatabase {
 public:
  // Opens the database file with the built-in password (or the password setting).
  void Open(const std::string& databasePath);
  void Close();
  // Reads the whole table once, so that a file that opened but is damaged, empty or of another
  // kind (no table [Standard]) says so before any list is filled; throws like the queries.
  void CheckUsable();

  std::vector<std::string> QueryMaterials(const QueryValues& v);
  std::vector<std::string> QueryWireDiameters(const QueryValues& v);
  std::vector<std::string> QueryHeights(const QueryValues& v);
  std::vector<std::string> QueryCombinedHeights(const QueryValues& v);
  std::vector<std::string> QueryNozzles(const QueryValues& v);
  std::vector<std::string> QueryConditions(const QueryValues& v);
  std::vector<std::string> QueryPunchOrDie(const QueryValues& v);
  std::vector<std::string> QueryAverageSpeeds(const QueryValues& v);
  std::vector<std::string> QueryPreselection(const QueryValues& v);
  // QueryTechnology: the number of matching rows, and the first row's values.
  int CountTechnology(const QueryValues& v);
  TechnologyRow ReadTechnology(const QueryValues& v);

 private:
  std::vector<std::string> FirstColumn(const std::string& sql);
  platform::db::Database database_;
};

}  // namespace robotech
