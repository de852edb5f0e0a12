// Times ona_import on a generated catalogue against the engine's floor on this machine: the same
// number of rows written into the same table by one prepared INSERT with bound values in one
// transaction. Then the import in-process with its progress window and without it, in turns,
// to show what the window costs, and how often it was updated.
//   ona_import_bench BIN_FOLDER WORK_FOLDER [TECHNOLOGIES]
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host_state.h"
#include "hostapi/binding.h"
#include "hostapi/calls.h"
#include "import_progress.h"
#include "import_run_state.h"
#include "import_technologies.h"
#include "ona_import_run.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/desktop.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/module.h"

using namespace axtech;

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed seconds, and the processor seconds of this process, which other work on a busy
// machine does not inflate.
struct Timing {
  double seconds = 0;
  double cpuSeconds = 0;
};

class Stopwatch {
 public:
  Timing Elapsed() const {
    return {std::chrono::duration<double>(Clock::now() - wall_).count(),
            static_cast<double>(std::clock() - cpu_) / CLOCKS_PER_SEC};
  }

 private:
  Clock::time_point wall_ = Clock::now();
  std::clock_t cpu_ = std::clock();
};

void PrintRow(const char* run, long rows, const Timing& timing) {
  std::printf("%-42s %8ld %8.2f %11.0f %8.2f %11.0f\n", run, rows, timing.seconds, rows / timing.seconds,
              timing.cpuSeconds, rows / timing.cpuSeconds);
}

bool Run(const std::string& command) {
  if (std::system(command.c_str()) == 0) return true;
  std::fprintf(stderr, "ona_import_bench: failed: %s\n", command.c_str());
  return false;
}

long CountRows(const std::string& path) {
  platform::db::Database database;
  database.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + path + ";UID='';PWD=K7W");
  platform::db::Recordset count(database);
  count.Open("SELECT COUNT(*) FROM Technology");
  return std::atol(count.GetFieldValue(0).c_str());
}

struct Column {
  std::string name;
  bool text;
};

// The table's texts compare with case folded, as the database layer compares them; the floor's
// texts are plain ASCII, so folding A to Z is that comparison for them.
int CompareFoldedAscii(void*, int lengthA, const void* a, int lengthB, const void* b) {
  const auto* textA = static_cast<const unsigned char*>(a);
  const auto* textB = static_cast<const unsigned char*>(b);
  const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
  for (int i = 0; i < lengthA && i < lengthB; ++i)
    if (fold(textA[i]) != fold(textB[i])) return fold(textA[i]) - fold(textB[i]);
  return lengthA - lengthB;
}

// The bare engine on the file, with the table's collation.
sqlite3* OpenBare(const std::string& path) {
  sqlite3* handle = nullptr;
  sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_create_collation(handle, platform::db::kTextCollation, SQLITE_UTF8, nullptr, CompareFoldedAscii);
  return handle;
}

std::vector<Column> TableColumns(sqlite3* handle) {
  std::vector<Column> columns;
  sqlite3_stmt* info = nullptr;
  sqlite3_prepare_v2(handle, "PRAGMA table_info(Technology)", -1, &info, nullptr);
  while (sqlite3_step(info) == SQLITE_ROW) {
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
    columns.push_back({reinterpret_cast<const char*>(sqlite3_column_text(info, 1)), type.find("TEXT") == 0});
  }
  sqlite3_finalize(info);
  return columns;
}

// Rows shaped like the import's: a few materials, wires, pressures and trims, many heights.
Timing FloorTiming(const std::string& path, long rows) {
  sqlite3* handle = OpenBare(path);
  // The page cache the database layer gives every connection.
  sqlite3_exec(handle, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
  const std::vector<Column> columns = TableColumns(handle);
  std::string sql = "INSERT INTO Technology (";
  std::string marks;
  for (const Column& column : columns) {
    sql += (marks.empty() ? "" : ", ") + column.name;
    marks += marks.empty() ? "?" : ", ?";
  }
  sql += ") VALUES (" + marks + ")";
  const char* materials[] = {"Steel", "Carbide", "Copper", "Aluminium", "Titanium"};
  const char* wires[] = {"Brass", "Zinc coated"};
  const Stopwatch stopwatch;
  sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(handle, sql.c_str(), -1, &insert, nullptr);
  for (long row = 0; row < rows; ++row) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const int parameter = static_cast<int>(i) + 1;
      const std::string& name = columns[i].name;
      if (name == "MaterialName") sqlite3_bind_text(insert, parameter, materials[row / 200 % 5], -1, SQLITE_STATIC);
      else if (name == "WireTypeName") sqlite3_bind_text(insert, parameter, wires[row / 40 % 2], -1, SQLITE_STATIC);
      else if (name == "Height") sqlite3_bind_double(insert, parameter, 10.0 * (row / 2000 % 50 + 1));
      else if (name == "NumberOfCuts") sqlite3_bind_double(insert, parameter, static_cast<double>(row % 10 + 1));
      else if (columns[i].text) sqlite3_bind_text(insert, parameter, "ROUGH", -1, SQLITE_STATIC);
      else sqlite3_bind_double(insert, parameter, 0.25);
    }
    if (sqlite3_step(insert) != SQLITE_DONE) {
      std::fprintf(stderr, "ona_import_bench: floor insert failed: %s\n", sqlite3_errmsg(handle));
      break;
    }
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
  const Timing timing = stopwatch.Elapsed();
  sqlite3_close(handle);
  return timing;
}

// Another seat's reader during an import: a connection that does not wait for a lock asks for
// one row again and again; the share of its attempts that the database refused is the share of
// the import during which other seats could not read.
class ReaderProbe {
 public:
  explicit ReaderProbe(const std::string& path) : thread_([this, path] { Probe(path); }) {}
  ~ReaderProbe() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  long Attempts() const { return attempts_; }
  long Refused() const { return refused_; }
  double LongestRefusalSeconds() const { return longest_; }

 private:
  void Probe(const std::string& path) {
    sqlite3* handle = OpenBare(path);  // a reader that does not wait
    Clock::time_point refusedSince{};
    while (!stop_) {
      const int rc = sqlite3_exec(handle, "SELECT MaterialName FROM Technology LIMIT 1", nullptr, nullptr, nullptr);
      const Clock::time_point now = Clock::now();
      ++attempts_;
      if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        ++refused_;
        if (refusedSince == Clock::time_point{}) refusedSince = now;
        longest_ = std::max(longest_, std::chrono::duration<double>(now - refusedSince).count());
      } else {
        refusedSince = {};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    sqlite3_close(handle);
  }

  std::atomic<bool> stop_{false};
  long attempts_ = 0;
  long refused_ = 0;
  double longest_ = 0;
  std::thread thread_;
};

// Whether the in-process import shows its progress window: the window's cost is the difference.
enum class ProgressWindowUse { Shown, Left };

// The steps of ona_import's run, put together as OnaImportRun does, with the window shown or
// left out; *updates receives the number of the window's updates.
bool ImportInProcess(ProgressWindowUse window, long* updates) {
  BuildColumnList();
  OnaLibraryForRun library;
  if (!PrepareImportRun()) return false;
  ImportProgress progress(host::MainWindow());
  const PassOutcome outcome = ImportTechnologies(window == ProgressWindowUse::Shown ? &progress : nullptr);
  progress.End();
  *updates = progress.Updates();
  return EndImportRun(outcome, library);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5 || (argc == 5 && std::string(argv[4]) != "reader")) {
    std::fprintf(stderr, "usage: ona_import_bench BIN_FOLDER WORK_FOLDER [TECHNOLOGIES [reader]]\n");
    return 2;
  }
  // With "reader": the second import runs against a reader of another connection, and the
  // comparisons of the progress window are left out.
  const bool withReader = argc == 5;
  const std::string bin = argv[1];
  const std::string root = std::string(argv[2]) + "/ona/";
  const std::string technologies = argc >= 4 ? argv[3] : "100000";
  const std::string database = root + "post/ona/technology.mdb";
  const std::string floorDatabase = root + "floor.mdb";
  platform::CreateFolder(argv[2] + std::string("/ona"));
  platform::CreateFolder(root + "post");
  platform::CreateFolder(root + "post/ona");
  for (const char* folder : {"post/wire", "post/wire/ONAaricut"}) platform::CreateFolder(root + folder);
  if (!Run(bin + "/ona_catalogue_gen " + root + "catalogue.xml " + root +
           "post/wire/ONAaricut/ONATechWireMaterial.xml " + technologies + " >/dev/null") ||
      !Run(bin + "/onadb " + database) || !Run(bin + "/onadb " + floorDatabase))
    return 1;
  platform::WriteCrLfLines(root + "ona.reg", {"Windows Registry Editor Version 5.00", "",
                                              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ONA\\Ax Demo]", "@=\"ONA\"",
                                              "\"VUSKLibrary64bit\"=\"" + bin + "/ona_simulator.so\""});
  platform::SetEnvironment("WIRE_REGISTRY_FILE", root + "ona.reg");
  platform::SetEnvironment("ONA_SIMULATOR_CATALOGUE", root + "catalogue.xml");

  const std::string plugin = bin + "/" + platform::ModuleFileName("axtech");
  void* module = platform::LoadModule(plugin);
  auto* ona_import = module ? reinterpret_cast<int (*)()>(platform::FindExport(module, "ona_import")) : nullptr;
  if (!ona_import) {
    std::fprintf(stderr, "ona_import_bench: cannot load %s: %s\n", plugin.c_str(), platform::LastModuleError().c_str());
    return 1;
  }
  auto& host = hostsim::State();
  host.globals = {{"$_root_dir", root},         {"$_USER_DATA_POST_DATA", root + "post/"},
                  {"$_Country", "de"},          {"$_ONA_DB_DataSubPath", "ona"},
                  {"$_ONA_DBFileName", "technology.mdb"}};
  platform::TheDesktop().echoMessages = false;

  std::printf("%-42s %8s %8s %11s %8s %11s\n", "run", "rows", "seconds", "rows/s", "cpu s", "rows/cpu s");
  Timing first;  // into an empty table, as the floor writes
  double refusedShare = -1;
  double longestRefusal = 0;
  for (const char* run : {"ona_import into an empty table", "ona_import replacing the previous rows"}) {
    const bool probed = withReader && first.seconds != 0;
    std::unique_ptr<ReaderProbe> reader = probed ? std::make_unique<ReaderProbe>(database) : nullptr;
    const Stopwatch stopwatch;
    const int succeeded = ona_import();
    const Timing timing = stopwatch.Elapsed();
    if (reader) {
      reader->Stop();
      refusedShare = reader->Attempts() > 0 ? static_cast<double>(reader->Refused()) / reader->Attempts() : 0;
      longestRefusal = reader->LongestRefusalSeconds();
    }
    const long rows = CountRows(database);
    if (!succeeded || rows == 0) {
      std::fprintf(stderr, "ona_import_bench: the import failed\n");
      return 1;
    }
    if (first.seconds == 0) first = timing;
    PrintRow(run, rows, timing);
  }
  const long rows = CountRows(database);
  const Timing floor = FloorTiming(floorDatabase, rows);
  PrintRow("floor: one prepared INSERT, bound values", rows, floor);
  std::printf("import / floor: %.2f in rows per second, %.2f in rows per processor second (goal: at least 0.5)\n",
              floor.seconds / first.seconds, floor.cpuSeconds / first.cpuSeconds);
  if (withReader) {
    std::printf("a reader that does not wait was refused during %.1f %% of the import over the previous rows "
                "(goal: at most 10 %%), %.2f s at the longest\n",
                refusedShare * 100, longestRefusal);
    return 0;
  }

  hostapi::SetHostModule(platform::MainModule());
  // The best of four runs each, in turns that swap their order so that each goes first twice:
  // the first run of a turn and other work on the machine weigh on both alike.
  Timing shown{1e9, 1e9}, left{1e9, 1e9};
  long updates = 0;
  for (int round = 0; round < 4; ++round) {
    const ProgressWindowUse first = round % 2 ? ProgressWindowUse::Left : ProgressWindowUse::Shown;
    const ProgressWindowUse second = round % 2 ? ProgressWindowUse::Shown : ProgressWindowUse::Left;
    for (const ProgressWindowUse use : {first, second}) {
      const Stopwatch stopwatch;
      long runUpdates = 0;
      const bool succeeded = ImportInProcess(use, &runUpdates);
      const Timing timing = stopwatch.Elapsed();
      if (!succeeded) {
        std::fprintf(stderr, "ona_import_bench: the in-process import failed\n");
        for (const auto& message : platform::TheDesktop().messages) std::fprintf(stderr, "  %s\n", message.text.c_str());
        return 1;
      }
      Timing& best = use == ProgressWindowUse::Shown ? shown : left;
      best = {std::min(best.seconds, timing.seconds), std::min(best.cpuSeconds, timing.cpuSeconds)};
      if (use == ProgressWindowUse::Shown) updates = runUpdates;
    }
  }
  // The window's own cost per query, apart from the noise of whole runs: a million queries
  // reported to it with nothing else to do.
  long queries = 0;
  const std::string& lastSnapshot = platform::TheDesktop().dialogSnapshots.back();
  if (const auto at = lastSnapshot.find("\"steps\":"); at != std::string::npos)
    queries = std::atol(lastSnapshot.c_str() + at + 8);
  constexpr long kProbeQueries = 1000000;
  double windowNanoseconds = 0;
  {
    ImportProgress probe(nullptr);
    probe.Begin(kProbeQueries);
    const Stopwatch stopwatch;
    for (long query = 1; query <= kProbeQueries; ++query) probe.BeforeQuery(query, "AX");
    windowNanoseconds = stopwatch.Elapsed().cpuSeconds * 1e9 / kProbeQueries;
    probe.End();
  }
  PrintRow("in-process, with the progress window", rows, shown);
  PrintRow("in-process, without the progress window", rows, left);
  std::printf("progress window: %ld updates in %.1f s (at most about 10 a second); with / without: %.3f in "
              "seconds, %.3f in processor seconds (goal: within 1.05)\n",
              updates, shown.seconds, shown.seconds / left.seconds, shown.cpuSeconds / left.cpuSeconds);
  if (queries > 0)
    std::printf("progress window's own cost: %.0f ns a query, against %.1f us a query of the import (%.3f %%)\n",
                windowNanoseconds, left.cpuSeconds * 1e6 / queries, windowNanoseconds / (left.cpuSeconds * 1e9 / queries) * 100);
  return 0;
}
