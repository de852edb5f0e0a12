#include "import_technologies.h"

#include <optional>
#include <string>
#include <vector>

#include "host_list_files.h"
#include "hostapi/fault_injection.h"
#include "list_file_store.h"
#include "import_run_state.h"
#include "ona_lists.h"
#include "ona_requests.h"
#include "platform/db/db_exception.h"
#include "platform/files.h"
#include "platform/strings.h"
#include "translation_lists.h"

namespace axtech {

namespace {

using platform::db::DbException;

// The pass's own table of new rows, private to its connection. Named after the run: through an
// Access driver it lives in the shared file, where another seat's import may have one too.
std::string WorkTableName(const std::string& runId) { return "TechnologyWork" + runId.substr(0, 16); }

// Without heights in the translation file: 5 to 500 in steps of 5.
std::vector<std::string> HeightsToAsk(const TranslationLists& lists) {
  if (!lists.HeightCodes.empty()) return lists.HeightCodes;
  std::vector<std::string> heights;
  for (int height = 5; height <= 500; height += 5) heights.push_back(platform::Format("%d", height));
  return heights;
}

// Asks the library for every combination; the count of queries it answered, nothing when the
// observer stopped the pass. Database failures while storing the answers throw DbException.
std::optional<long> QueryEveryCombination(QueryObserver* observer, long& asked) {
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
              ++asked;
              if (QueryTechnologies(sMatXML + sWireXML + sPressureXML + sTrimcutXML + HeightRequest(height)))
                ++answered;
            }
          }
        }
      }
    }
  return answered;
}

PassOutcome Failed(const DbException& failure) {
  // A failure of the file names it already; one of a statement is told which file it was in.
  if (!failure.File().empty()) return {PassOutcome::Result::Failed, failure.what()};
  return {PassOutcome::Result::Failed, TheImportRunParameters().databasePath + ": " + failure.what()};
}

// The one way out of a pass that did not reach its swap: everything it wrote is rolled back and
// its work table dropped, so the table and the list files stay as they were.
PassOutcome AbandonPass(DBSet& database, const std::string& workTable, PassOutcome outcome, long queries) {
  try {
    if (database.GetDatabase().InTransaction()) database.GetDatabase().Rollback();
    // A connection's own table goes with it; one that a driver keeps in the file does not.
    database.GetDatabase().DropWorkTable(workTable);
  } catch (const DbException&) {
    // Closing the connection rolls back what is left.
  }
  database.CloseDB();
  TheImportRunParameters().insertTable.clear();
  outcome.queries = queries;
  return outcome;
}

// The post-data folder of the list files: the material list's path without its file name.
std::string ListFolder(const ImportRunParameters& run) {
  const auto separator = run.sMaterialFile.find_last_of("\\/");
  return separator == std::string::npos ? std::string() : run.sMaterialFile.substr(0, separator + 1);
}

// The rows of the work table replace those of the table, and the list files' texts go with
// them, in one transaction under the write lock. Only this holds the lock for longer than a
// moment: rows copied inside one file.
void SwapInNewRows(DBSet& database, const std::string& runId, const std::string& workTable,
                   const std::vector<ListFileText>& listFiles) {
  const ImportRunParameters& run = TheImportRunParameters();
  platform::db::Database& db = database.GetDatabase();
  db.BeginWriteTrans();
  if (db.FileMoved()) throw DbException(DatabaseMovedText(run.databasePath));
  if (!database.DeleteRecords(run.tableName, {})) throw database.LastFailure();
  db.ExecuteSQL("INSERT INTO " + run.tableName + " (" + run.columnList + ") SELECT " + run.columnList + " FROM " +
                workTable);
  StoreListFiles(db, runId, listFiles);
  db.CommitTrans();
}

}  // namespace

std::string DatabaseMovedText(const std::string& path) {
  return "The technology database " + path +
         " was replaced, moved or removed while the import ran; the new technologies are not in the file now "
         "at that place.";
}

PassOutcome ImportTechnologies(QueryObserver* observer) {
  ImportRunParameters& run = TheImportRunParameters();
  run.rowsStored = 0;
  DBSet& database = TheImportDBSet();
  if (!database.OpenDB(run.databasePath)) return Failed(database.LastFailure());
  platform::db::Database& db = database.GetDatabase();
  const std::string folder = ListFolder(run);
  const std::string runId = NewRunId();
  const std::string workTable = WorkTableName(runId);
  long queries = 0;
  try {
    // List files that an earlier pass left pending follow its table first: whatever this pass
    // comes to, they then match the table.
    BringListFilesInLine(db, folder);
    db.CreateWorkTable(run.tableName, workTable);
    run.insertTable = workTable;
    db.BeginTrans();  // of the work table alone: no lock on the database file
    const std::optional<long> answered = QueryEveryCombination(observer, queries);
    if (!answered) return AbandonPass(database, workTable, {PassOutcome::Result::Cancelled, {}}, queries);
    if (*answered == 0) return AbandonPass(database, workTable, {PassOutcome::Result::NothingToImport, {}}, queries);
    db.CommitTrans();
    run.insertTable.clear();
    if (observer && !observer->Phase(PassPhase::ReadingListFiles))
      return AbandonPass(database, workTable, {PassOutcome::Result::Cancelled, {}}, queries);
    // What the list files ask of the rows, grouped by key, is served by these.
    db.ExecuteSQL("CREATE INDEX WorkMaterialKey ON " + workTable + " (MaterialKey, MaterialName)");
    db.ExecuteSQL("CREATE INDEX WorkWireTypeKey ON " + workTable +
                  " (WireTypeKey, WireTypeName, WireDiameter)");
    const std::vector<ListFileText> listFiles = HostListFileTexts(database, workTable);
    if (observer && !observer->Phase(PassPhase::Storing))
      return AbandonPass(database, workTable, {PassOutcome::Result::Cancelled, {}}, queries);
    hostapi::TestStepFails("import-before-swap");
    SwapInNewRows(database, runId, workTable, listFiles);
  } catch (const DbException& failure) {
    const bool moved = db.IsOpen() && db.FileMoved();
    PassOutcome outcome = moved ? PassOutcome{PassOutcome::Result::DatabaseMoved, DatabaseMovedText(run.databasePath)}
                                : Failed(failure);
    return AbandonPass(database, workTable, outcome, queries);
  } catch (...) {
    // Anything else is for the export to report; the connection outlives the call, so it must
    // not keep the pass open and the file locked meanwhile.
    AbandonPass(database, workTable, {}, queries);
    throw;
  }
  hostapi::TestStepFails("import-after-commit");
  // The table is committed with the list files' texts; the files follow from there.
  if (observer) observer->Phase(PassPhase::WritingListFiles);
  const ListFilesInLine lists = BringListFilesInLine(db, folder);
  const bool moved = db.FileMoved();
  try {
    db.DropWorkTable(workTable);
  } catch (const DbException&) {
    // It goes with the connection.
  }
  database.CloseDB();
  PassOutcome outcome{PassOutcome::Result::Completed, {}, queries};
  if (moved) {
    outcome = {PassOutcome::Result::DatabaseMoved, DatabaseMovedText(run.databasePath), queries};
  } else if (!lists.failure.empty()) {
    outcome = {PassOutcome::Result::ListFilesLate, lists.failure, queries};
  } else if (lists.runId != runId) {
    outcome = {PassOutcome::Result::Replaced, {}, queries};
  }
  if (!moved) {
    if (observer) observer->Phase(PassPhase::CheckingDatabase);
    database.RepairCompactDB(run.databasePath);
  }
  return outcome;
}

}  // namespace axtech
