#pragma once
#include <string>
#include <vector>

#include "platform/db/database.h"

namespace axtech {

// The host list files are derived data of table Technology. The import stores the text of both
// files in table HostListFiles of the database, in the same transaction as the new rows, marked
// pending; whoever finds them pending (the import's own next step, the next import, the next
// selection dialog on that database) writes the files from there under the database's write
// lock and clears the mark. A kill or a failed rename between the commit and the files thus
// never leaves them out of line with the table beyond the next use, and two seats never mix
// their files: the write lock covers every seat.

// One list file as the import made it: its name in the post-data folder and its bytes.
struct ListFileText {
  std::string fileName;  // "matlde.lst"
  std::string content;   // CR LF lines
};

// Inside the caller's write transaction: makes the table when the database has none and
// replaces its rows by the files of this run, pending.
void StoreListFiles(platform::db::Database& database, const std::string& runId,
                    const std::vector<ListFileText>& files);

struct ListFilesInLine {
  std::string runId;          // the run whose files the database holds ("" without any)
  std::string failure;        // why they could not be written (the mark stays); empty when fine
};

// Brings the list files in postDataFolder in line with the database: when files are pending,
// takes the write lock, writes them (removing leftovers of earlier attempts first) and clears
// the mark. Nothing pending (or no table at all): nothing is touched. The database must be open
// and outside a transaction.
ListFilesInLine BringListFilesInLine(platform::db::Database& database, const std::string& postDataFolder);

// Whether files are pending; false also when the database has no such table.
bool ListFilesPending(platform::db::Database& database);

// A name for one run that no other run on this or another machine picks.
std::string NewRunId();

// The selection dialog's step before it reads the list files: brings them in line, and says so
// once when they could not be.
void BringListFilesInLineBeforeReading(platform::db::Database& database, const std::string& postDataFolder);

}  // namespace axtech
