#include "import_technologies.h"

#include <optional>
#include <string>
#include <vector>

#include "host_list_files.h"
#include "import_run_state.h"
#include "ona_lists.h"
#include "ona_requests.h"
#include "platform/db/db_exception.h"
#include "platform/files.h"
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

// Asks the library for every combination; the count of queries it answered, nothing when the
// observer stopped the pass. Database failures while storing the answers throw DbException.
std::optional<long> QueryEveryCombination(QueryObserver* observer) {
  const TranslationLists& lists = TheTranslationLists();
  std::vector<std::string> machines;
  ReadMachineList(machines);
  const std::vector<std::string> heights = HeightsToAsk(lists);
  const long queries = static_cast<long>(machines.size() * lists.MaterialTypes.size() * lists.WireTypes.size() *
                                         lists.PressureCodes.size() * lists.TrimCodes.size() * heights.size());
  if (observer) observer->Begin(queries);
  long query = 0;
  long answered = 0;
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
              if (observer && !observer->BeforeQuery(++query, sMachineName)) return std::nullopt;
              if (QueryTechnologies(sMatXML + sWireXML + sPressureXML + sTrimcutXML + HeightRequest(height)))
                ++answered;
            }
          }
        }
      }
    }
  return answered;
}

PassOutcome Failed(const std::string& reason) {
  // The engine's reasons for a file it cannot open name the file already; the others do not.
  const std::string& file = TheImportRunParameters().databasePath;
  if (reason.find(file) != std::string::npos || reason.find(platform::NativePath(file)) != std::string::npos)
    return {PassOutcome::Result::Failed, reason};
  return {PassOutcome::Result::Failed, file + ": " + reason};
}

// The one way out of a pass that did not complete: everything it wrote is rolled back, so the
// previous table stays whole, and no list file is moved into place.
PassOutcome AbandonPass(DBSet& database, const PassOutcome& outcome) {
  try {
    if (database.GetDatabase().InTransaction()) database.GetDatabase().Rollback();
  } catch (const platform::db::DbException&) {
    // Closing the connection rolls back what is left.
  }
  database.CloseDB();
  return outcome;
}

}  // namespace

PassOutcome ImportTechnologies(QueryObserver* observer) {
  ImportRunParameters& run = TheImportRunParameters();
  run.rowsStored = 0;
  DBSet& database = TheImportDBSet();
  if (!database.OpenDB(run.databasePath)) return Failed(database.LastFailure());
  StagedListFiles listFiles;
  try {
    database.GetDatabase().BeginTrans();
    if (!database.DeleteRecords(run.tableName, {})) return AbandonPass(database, Failed(database.LastFailure()));
    const std::optional<long> answered = QueryEveryCombination(observer);
    if (!answered) return AbandonPass(database, {PassOutcome::Result::Cancelled, {}});
    if (*answered == 0) return AbandonPass(database, {PassOutcome::Result::NothingToImport, {}});
    std::string failure;
    if (!StageHostListFiles(database, listFiles, failure))
      return AbandonPass(database, {PassOutcome::Result::Failed, failure});
    database.GetDatabase().CommitTrans();
  } catch (const platform::db::DbException& failure) {
    return AbandonPass(database, Failed(failure.what()));
  } catch (...) {
    // Anything else is for the export to report; the connection outlives the call, so it must
    // not keep the pass open and the file locked meanwhile.
    AbandonPass(database, {});
    throw;
  }
  // The table is committed; the list files follow at once (renames in their own folder).
  std::string failure;
  const bool listsInPlace = listFiles.MoveIntoPlace(failure);
  database.CloseDB();
  database.RepairCompactDB(run.databasePath);
  if (!listsInPlace) return {PassOutcome::Result::Failed, failure};
  return {PassOutcome::Result::Completed, {}};
}
