/*
 * Keeps the host's list files as rows of a database table and writes them into the post-data
 * folder while they are marked pending. StoreListFiles replaces the rows inside the caller's
 * transaction. BringListFilesInLine first checks the mark without a lock, then takes the write
 * lock, reads the rows again, stages each file beside its target, renames them and clears the mark
 * in that same transaction. A failure rolls back, so the mark stays for the next caller, and
 * Staged removes the temporaries that were not renamed.
 */
#include "list_file_store.h"

#include <chrono>
#include <random>

#include "hostapi/fault_injection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/strings.h"

namespace axtech {

namespace {

using platform::db::Database;
using platform::db::DbException;
using platform::db::Recordset;
using platform::db::SqlTextLiteral;

constexpr const char* kTable = "HostListFiles";

struct StoredFile {
  std::string runId;
  std::string fileName;
  std::string content;
  // Read back as true for any stored value other than "0".
  bool pending = false;
};

std::vector<StoredFile> ReadStoredFiles(Database& database) {
  std::vector<StoredFile> files;
  Recordset rows(database);
  // Ordered by name, so the first row, whose run id is reported, is the same one on every read.
  rows.Open(std::string("SELECT RunId, FileName, Content, Pending FROM ") + kTable + " ORDER BY FileName");
  for (; !rows.IsEOF(); rows.MoveNext())
    files.push_back(
        {rows.GetFieldValue(0), rows.GetFieldValue(1), rows.GetFieldValue(2), rows.GetFieldValue(3) != "0"});
  return files;
}

// Only a bare name: a stored name never leads out of the post-data folder.
bool IsBareFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name != "." && name != "..";
}

// Written beside their targets, then renamed; what is not renamed is removed.
class Staged {
 public:
  // Runs on every way out of BringListFilesInLine, exceptions included, and removes only the
  // temporaries still listed, that is those not yet renamed.
  ~Staged() {
    for (const auto& file : files_) platform::RemoveFile(file.temporary);
  }
  bool Write(const std::string& target, const std::string& content, std::string& failure) {
    const auto temporary = platform::WriteBeside(target, content, &failure);
    if (!temporary) return false;
    files_.push_back({*temporary, target});
    return true;
  }
  // Renames front to back and drops a file from the list only after its rename succeeded; a
  // failure stops at that file and leaves it and the rest to the destructor.
  bool MoveIntoPlace(std::string& failure) {
    while (!files_.empty()) {
      if (hostapi::TestStepFails("list-files-rename")) {
        failure = "cannot write " + files_.front().target + ": test fault at the rename";
        return false;
      }
      if (!platform::MoveIntoPlace(files_.front().temporary, files_.front().target, &failure)) return false;
      files_.erase(files_.begin());
      hostapi::TestStepFails("list-files-between-renames");
    }
    return true;
  }

 private:
  struct File {
    std::string temporary, target;
  };
  std::vector<File> files_;
};

// Used on failure paths, where an error from the rollback must not replace the failure already
// being reported.
void RollbackQuietly(Database& database) {
  try {
    if (database.InTransaction()) database.Rollback();
  } catch (const DbException&) {
    // Closing the connection rolls back what is left.
  }
}

}  // namespace

std::string NewRunId() {
  std::random_device device;
  // Four words from the random device and the clock's tick count go into the seed, so two runs
  // differ by time even if the device repeats itself.
  std::seed_seq seed{device(), device(), device(), device(),
                     static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count())};
  std::mt19937_64 generator(seed);
  // Two 64-bit draws, each as 16 hex digits, give a 32-character id.
  return platform::Format("%016llx%016llx", static_cast<unsigned long long>(generator()),
                          static_cast<unsigned long long>(generator()));
}

void StoreListFiles(Database& database, const std::string& runId, const std::vector<ListFileText>& files) {
  try {
    // A failing count query is taken as a missing table, which is then created.
    Recordset probe(database);
    probe.Open(std::string("SELECT COUNT(*) FROM ") + kTable);
  } catch (const DbException&) {
    database.ExecuteSQL(std::string("CREATE TABLE ") + kTable +
                        " (RunId TEXT(64), FileName TEXT(255), Content LONGTEXT, Pending INTEGER)");
  }
  // Rows of earlier runs go, so after this call the table holds this run's files only.
  database.ExecuteSQL(std::string("DELETE FROM ") + kTable);
  for (const ListFileText& file : files)
    database.ExecuteSQL(std::string("INSERT INTO ") + kTable + " (RunId, FileName, Content, Pending) VALUES (" +
                        SqlTextLiteral(runId) + ", " + SqlTextLiteral(file.fileName) + ", " +
                        SqlTextLiteral(file.content) + ", 1)");
}

bool ListFilesPending(Database& database) {
  try {
    Recordset pending(database);
    pending.Open(std::string("SELECT COUNT(*) FROM ") + kTable + " WHERE Pending <> 0");
    return !pending.IsEOF() && pending.GetFieldValue(0) != "0";
  } catch (const DbException&) {
    return false;  // a database without the table: its list files were never ours to keep
  }
}

ListFilesInLine BringListFilesInLine(Database& database, const std::string& postDataFolder) {
  ListFilesInLine outcome;
  // The cheap check runs outside any lock; with nothing pending it returns at once, with the run
  // id of the stored rows if there are any.
  if (!ListFilesPending(database)) {
    try {
      const auto files = ReadStoredFiles(database);
      if (!files.empty()) outcome.runId = files.front().runId;
    } catch (const DbException&) {
      // No table: no run has stored list files here, which the empty run id says.
    }
    return outcome;
  }
  try {
    // Under the write lock: no other seat writes these files or changes the rows meanwhile.
    database.BeginWriteTrans();
    // Files written from a database that is no longer at its place would follow no table.
    if (database.FileMoved()) {
      RollbackQuietly(database);
      outcome.failure = "the database file " + database.FileName() + " was replaced, moved or removed meanwhile";
      return outcome;
    }
    const std::vector<StoredFile> files = ReadStoredFiles(database);
    // Read again under the lock: any one pending row is enough to write all the files.
    bool pending = false;
    for (const StoredFile& file : files) pending = pending || file.pending;
    if (!files.empty()) outcome.runId = files.front().runId;
    if (!pending) {  // another seat wrote them while this one waited
      database.Rollback();
      return outcome;
    }
    Staged staged;
    // An empty folder name is left alone, and the targets are then the bare names.
    if (!postDataFolder.empty() && !platform::DirectoryExists(postDataFolder))
      platform::CreateFolder(postDataFolder);
    for (const StoredFile& file : files) {
      if (!IsBareFileName(file.fileName)) continue;
      const std::string target = postDataFolder + file.fileName;
      // Leftovers of an earlier, interrupted attempt are cleared before this one writes its own
      // temporary.
      platform::RemoveLeftoversBeside(target);
      if (!staged.Write(target, file.content, outcome.failure)) {
        RollbackQuietly(database);
        return outcome;
      }
    }
    hostapi::TestStepFails("list-files-before-rename");
    if (!staged.MoveIntoPlace(outcome.failure)) {
      RollbackQuietly(database);
      return outcome;
    }
    // The mark is cleared only after every rename succeeded and in the same transaction, so a
    // crash before the commit leaves the rows pending and the next use writes the files again.
    database.ExecuteSQL(std::string("UPDATE ") + kTable + " SET Pending = 0");
    database.CommitTrans();
  } catch (const DbException& failure) {
    RollbackQuietly(database);
    outcome.failure =
        "the database " + database.FileName() + " could not be locked or read for them: " + failure.what();
  }
  return outcome;
}

void BringListFilesInLineBeforeReading(Database& database, const std::string& postDataFolder) {
  const ListFilesInLine outcome = BringListFilesInLine(database, postDataFolder);
  if (!outcome.failure.empty())
    platform::ShowMessageBox("The material and wire list files do not match the technology database yet and could "
                             "not be brought in line: " +
                             outcome.failure);
}

}  // namespace axtech
