#include "import_technologies.h"

#include <string>
#include <vector>

#include "import_run_state.h"
#include "ona_lists.h"
#include "ona_requests.h"
#include "platform/db/db_exception.h"
#include "platform/strings.h"
#include "translation_lists.h"

namespace {

// Without heights in the translation file: 5 to 500 in steps of 5.
std::vector<std::string> HeightsToAsk(const TranslationLists& lists) {
  if (!lists.HeightCodes.empty()) return lists.HeightCodes;
  std::vector<std::string> heights;
  for (int height = 5; height <= 500; height += 5) heights.push_back(platform::Format("%d", height));
  return heights;
}

// Asks every query in turn; false when the observer stopped the pass.
bool QueryEveryCombination(QueryObserver* observer) {
  const TranslationLists& lists = TheTranslationLists();
  std::vector<std::string> machines;
  ReadMachineList(machines);
  const std::vector<std::string> heights = HeightsToAsk(lists);
  const long queries = static_cast<long>(machines.size() * lists.MaterialTypes.size() * lists.WireTypes.size() *
                                         lists.PressureCodes.size() * lists.TrimCodes.size() * heights.size());
  if (observer) observer->Begin(queries);
  long query = 0;
  for (const std::string& sMachineName : machines)
    for (const MaterialType& material : lists.MaterialTypes) {
      const std::string sMatXML = MaterialRequest(material.Code, material.Material, sMachineName);
      for (const WireType& wire : lists.WireTypes) {
        const std::string sWireXML = WireRequest(wire.Wirename, wire.Label, DiameterText(wire.Diameter), sMachineName);
        for (const std::string& pressure : lists.PressureCodes) {
          const std::string sPressureXML = PressureRequest(pressure, sMachineName);
          for (const std::string& trim : lists.TrimCodes) {
            const std::string sTrimcutXML = TrimcutRequest(trim, sMachineName);
            for (const std::string& height : heights) {
              if (observer && !observer->BeforeQuery(++query, sMachineName)) return false;
              QueryTechnologies(sMatXML + sWireXML + sPressureXML + sTrimcutXML + HeightRequest(height));
            }
          }
        }
      }
    }
  return true;
}

}  // namespace

bool ImportTechnologies(QueryObserver* observer) {
  ImportRunParameters& run = TheImportRunParameters();
  run.rowsStored = 0;
  DBSet& database = TheImportDBSet();
  if (!database.OpenDB(run.databasePath)) return false;
  bool completed = true;
  bool stopped = false;
  try {
    database.GetDatabase().BeginTrans();
    if (!database.DeleteRecords(run.tableName, {})) {
      database.GetDatabase().CommitTrans();
      return false;
    }
    stopped = !QueryEveryCombination(observer);
  } catch (const platform::db::DbException&) {
    completed = false;
  }
  if (stopped) {
    // Stopped by the user: nothing of the pass stays. Closing the connection also drops a
    // transaction that the rollback could not end.
    try {
      database.GetDatabase().Rollback();
    } catch (const platform::db::DbException&) {
    }
    database.CloseDB();
    return false;
  }
  try {
    // The rows written so far stay, as they would without the transaction.
    if (database.GetDatabase().InTransaction()) database.GetDatabase().CommitTrans();
  } catch (const platform::db::DbException&) {
    completed = false;
  }
  if (!completed) return false;
  database.CloseDB();
  database.RepairCompactDB(run.databasePath);
  return true;
}
