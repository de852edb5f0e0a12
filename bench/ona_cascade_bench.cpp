// Times the ONA selection dialog on a technology table of 1,000,000 rows: its start (the grouped
// material names and keys, the machines, the heights), each step of the cascade from the machine
// to the cuts list, without the database command's indexes and with them, and the time from OK
// to the end of ona_start (closing, repairing and compacting).
//   ona_cascade_bench WORK_FOLDER [ROWS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host_state.h"
#include "hostapi/binding.h"
#include "ona_dlg.h"
#include "platform/db/database.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/strings.h"
#include "technology_columns.h"
#include "technology_schema.h"

namespace {

using Clock = std::chrono::steady_clock;

// The combinations: 4 x 25 x 10 x 5 x 4 x 2 x 5 = 200,000, five technologies of 1 to 5 cuts each.
const char* const kMachines[] = {"AX1", "AX2", "AX3", "AX4"};
// The array sizes and kHeights and kMaterials must multiply to kCombinations: 4 machines, 25
// heights, 10 materials, 5 diameters, 4 wire types, 2 pressures and 5 trims give 200,000.
const char* const kWireTypes[] = {"Brass", "Zinc coated", "Hard brass", "Coated"};
const char* const kPressures[] = {"Normal", "Low"};
const char* const kTrims[] = {"Slot", "Punch", "Taper", "Die", "Profile"};
const double kDiameters[] = {0.1, 0.15, 0.2, 0.25, 0.3};
constexpr int kHeights = 25;
constexpr int kMaterials = 10;
constexpr int kTechnologiesPerCombination = 5;
constexpr int kCombinations = 4 * kHeights * kMaterials * 5 * 4 * 2 * 5;

// The same names go into the table's material column and into matlde.lst, so the dialog's material
// selections find rows.
std::string MaterialName(int key) { return "Material" + std::to_string(key); }

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// Wall milliseconds of one call of `action`.
double Time(const std::function<void()>& action) {
  const auto start = Clock::now();
  action();
  return Milliseconds(Clock::now() - start);
}

std::string ConnectString(const std::string& path) {
  return "ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + path + ";UID='';PWD=K7W";
}

// Builds an SQL CASE that maps index values 0 to n-2 to the given values; any other value falls to
// the last one. `values` must not be empty. With three quoted trims and "c % 5", 3 and 4 both
// become the third trim.
std::string CaseOf(const std::string& index, const std::vector<std::string>& values) {
  std::string text = "CASE " + index;
  for (std::size_t i = 0; i + 1 < values.size(); ++i) text += " WHEN " + std::to_string(i) + " THEN " + values[i];
  return text + " ELSE " + values.back() + " END";
}

// Wraps each text in single quotes without escaping, so the texts must not contain a quote.
std::vector<std::string> Quoted(const std::vector<const char*>& texts) {
  std::vector<std::string> quoted;
  for (const char* text : texts) quoted.push_back(std::string("'") + text + "'");
  return quoted;
}

// Rows as the import writes them, numbered i = 0, 1, ...: combination c = i / 5 holds five
// technologies of k = 1 to 5 cuts, each with its first k cut groups filled and the rest 0. One
// statement, so that the engine writes the rows without a statement text per row.
void FillTable(const std::string& path, long rows) {
  // Only the first schema statement is run here, so the fill and the first dialog run see a table
  // without the later statements that AddIndexes adds.
  platform::db::CreateDatabaseFile(path, {axtech::TechnologySchema().front()});
  const axtech::TechnologyColumns columns;
  std::string columnList;
  // `values` below lists one expression per column in exactly this order.
  for (std::size_t i = 0; i < columns.size(); ++i) columnList += (i ? ", " : "") + columns[i];
  std::vector<std::string> diameters;
  for (double diameter : kDiameters) diameters.push_back(platform::Format("%g", diameter));
  // Each attribute changes at its own period of c: trim every 1, pressure every 5, wire type every
  // 10, diameter every 40, material every 200, height every 2000, machine every 50000. For c =
  // 123456 this gives AX3, height 60, material 7, diameter 0.15, Zinc coated, Low, Punch.
  const std::string machine = CaseOf("(c / 50000) % 4", Quoted({kMachines[0], kMachines[1], kMachines[2], kMachines[3]}));
  const std::string height = "5 * (1 + (c / 2000) % 25)";
  const std::string material = "((c / 200) % 10)";
  const std::string pressure = CaseOf("(c / 5) % 2", Quoted({kPressures[0], kPressures[1]}));
  const std::string trim = CaseOf("c % 5", Quoted({kTrims[0], kTrims[1], kTrims[2], kTrims[3], kTrims[4]}));
  // The name 'T' || c || '_' || k is unique for each row up to 1,000,000 rows. Beyond that, c
  // wraps around kCombinations and names repeat.
  std::string values = "0, 'usertest', 'Material' || " + material + ", " + material + ", w, 0, d, " + height +
                       ", k, 0.8, 3, 4.5 - 0.25 * k, " + pressure + ", " + trim + ", 'T' || c || '_' || k, " +
                       machine + ", '0', 0, 0, 0, 0";
  // Cut group n is filled only for technologies with k >= n cuts; the others get 0 or '0'. The
  // offset falls by 0.01 per group.
  for (int n = 1; n <= axtech::TechnologyColumns::kCutGroups; ++n) {
    const std::string cut = "k >= " + std::to_string(n);
    const std::string name = n == 1 ? "ROUGH" : platform::Format("ROUGH +%dF", n - 1);
    values += platform::Format(", CASE WHEN %s THEN %g ELSE 0 END, CASE WHEN %s THEN '%s' ELSE '0' END, 0, 0, '0', "
                               "CASE WHEN %s THEN w ELSE '0' END, 0, CASE WHEN %s THEN d ELSE 0 END",
                               cut.c_str(), 0.2 - 0.01 * n, cut.c_str(), name.c_str(), cut.c_str(), cut.c_str());
  }
  // Yields i = 0 .. rows-1. Since the base row is always there, rows of 0 or less still insert one
  // row.
  const std::string numbers = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                              std::to_string(rows - 1) + ")";
  const std::string combinations = "(SELECT c, k, " + CaseOf("(c / 10) % 4", Quoted({kWireTypes[0], kWireTypes[1], kWireTypes[2], kWireTypes[3]})) +
                                   " AS w, " + CaseOf("(c / 40) % 5", diameters) + " AS d FROM (SELECT (i / 5) % " +
                                   std::to_string(kCombinations) + " AS c, i % 5 + 1 AS k FROM n))";
  platform::db::Database database;
  database.Open(ConnectString(path));
  database.ExecuteSQL("INSERT INTO Technology (" + columnList + ") " + numbers + " SELECT " + values + " FROM " +
                      combinations);
  database.Close();
}

// Runs every schema statement after the first, the ones FillTable left out, on the filled file.
void AddIndexes(const std::string& path) {
  platform::db::Database database;
  database.Open(ConnectString(path));
  const auto schema = axtech::TechnologySchema();
  for (std::size_t i = 1; i < schema.size(); ++i) database.ExecuteSQL(schema[i]);
  database.Close();
}

// The host of the dialog: globals, a material list file and the ten arguments of ona_start.
void PrepareHost(const std::string& folder) {
  // The data subpath and file name match folder/db/technology.mdb, the file that main and
  // GroupFill fill.
  auto& host = hostsim::State();
  host.globals["$_USER_DATA_POST_DATA"] = folder + "/";
  host.globals["$_ONA_DB_DataSubPath"] = "db";
  host.globals["$_ONA_DBFileName"] = "technology.mdb";
  host.globals["$_MACHINE_MODEL"] = "ONA_AX";
  // A header line, then one line per material key 0 to 9 giving the quoted name, padding and the
  // key.
  std::vector<std::string> materials{"'*** Material Desc.  Material Code"};
  for (int key = 0; key < kMaterials; ++key) materials.push_back("'" + MaterialName(key) + "'                    " + std::to_string(key));
  platform::WriteCrLfLines(folder + "/matlde.lst", materials);
  // Start mode 2 with a thickness that is not there: the start fills the machines and thicknesses only.
  host.arguments = {{2}, {100}, {std::string("de")}, {0}, {0.0}, {0}, {0.0}, {0}, {std::string()}, {std::string()}};
  // Reset so that the next dialog reads the ten arguments from the first one again.
  host.nextArgument = 0;
  // operator[] creates an empty block 100, the block named by the second argument. RunDialog later
  // checks it for seven values.
  host.blocks[100];
}

platform::UserEvent Select(int list, const std::string& text) {
  platform::UserEvent event;
  event.kind = platform::EventKind::Select;
  event.control = list;
  event.text = text;
  return event;
}

struct Step {
  const char* name;
  platform::UserEvent event;
};

// Built once. Each selection names a value that the step before it puts into the list: 10.0 is one
// of the heights 5 to 125, and Material4, 0.25, Brass, Normal and Slot all occur under AX1.
const std::vector<Step>& CascadeSteps() {
  static const std::vector<Step> steps = [] {
    platform::UserEvent click;
    click.kind = platform::EventKind::ClickCell;
    // Clicks row index 2 of list 2006, the list that GroupFill counts as the technology list.
    click.control = 2006;
    click.index = 2;
    return std::vector<Step>{
        {"machine -> thicknesses", Select(2011, "AX1")},
        {"thickness -> materials", Select(2002, "10.0")},
        {"material -> wire diameters", Select(2004, MaterialName(4))},
        {"wire diameter -> wire types", Select(2016, "0.25")},
        {"wire type -> flushings", Select(2009, "Brass")},
        {"flushing -> trim cuts", Select(2003, "Normal")},
        {"trim cut -> technologies, cuts", Select(2005, "Slot")},
        {"click in the technology list", click},
    };
  }();
  return steps;
}

struct Figures {
  double start = 0;
  // Milliseconds in CascadeSteps order; `start` and `okToEnd` are single timings.
  std::vector<double> steps;  // best of the runs, per step
  double okToEnd = 0;
};

// The constructor is timed once as `start`. Each run then repeats the whole cascade in order, so
// every step starts from the same earlier selections. Any desktop message or a block 100 without
// seven values ends the process with 1.
Figures RunDialog(const std::string& folder, int runs) {
  PrepareHost(folder);
  Figures figures;
  axtech::Ona_Dlg* dialog = nullptr;
  figures.start = Time([&] { dialog = new axtech::Ona_Dlg(nullptr); });
  // 1e300 lets the first run's time win each minimum.
  figures.steps.assign(CascadeSteps().size(), 1e300);
  for (int run = 0; run < runs; ++run) {
    for (std::size_t i = 0; i < CascadeSteps().size(); ++i) {
      const double ms = Time([&] { dialog->HandleEvent(CascadeSteps()[i].event); });
      figures.steps[i] = std::min(figures.steps[i], ms);
    }
  }
  if (platform::TheDesktop().messages.size() > 0) {
    std::fprintf(stderr, "ona_cascade_bench: the dialog reported: %s\n", platform::TheDesktop().messages[0].text.c_str());
    std::exit(1);
  }
  // OK, then what ona_start does after the modal loop: the dialog goes away.
  platform::UserEvent ok;
  ok.kind = platform::EventKind::Click;
  ok.control = 1;
  // The queued OK click (control 1) is what DoModal consumes, so the timing covers the modal loop,
  // the hand-over and the deletion.
  platform::TheDesktop().events.push_back(ok);
  figures.okToEnd = Time([&] {
    dialog->DoModal();
    delete dialog;
  });
  if (hostsim::State().blocks[100].values.size() != 7) {
    std::fprintf(stderr, "ona_cascade_bench: OK did not hand over seven positions; the dialog at its end:\n%s\n",
                 platform::TheDesktop().dialogSnapshots.back().c_str());
    std::exit(1);
  }
  // Clearing the blocks and the desktop lets the next RunDialog start over; PrepareHost creates
  // block 100 again.
  hostsim::State().blocks.clear();
  platform::TheDesktop().Clear();
  return figures;
}

// One group of technologies: every row of one machine, thickness, material, wire, flushing and
// trim cut, the i-th with i % 20 + 1 cuts, so the trim-cut choice lists them all.
void FillGroup(const std::string& path, long rows) {
  // The full schema this time, so the group's table has the statements that AddIndexes adds to the
  // large one.
  platform::db::CreateDatabaseFile(path, axtech::TechnologySchema());
  const axtech::TechnologyColumns columns;
  std::string columnList;
  for (std::size_t i = 0; i < columns.size(); ++i) columnList += (i ? ", " : "") + columns[i];
  // Every row matches the cascade in GroupFill: AX1, height 10, Material0, diameter 0.25, Brass,
  // Normal, Slot. Only the name 'T' || i and the cut count k = i % 20 + 1 differ.
  std::string values = "0, 'usertest', 'Material0', 0, 'Brass', 0, 0.25, 10, k, 0.8, 3, 4.5 - 0.1 * k, 'Normal', "
                       "'Slot', 'T' || i, 'AX1', '0', 0, 0, 0, 0";
  for (int n = 1; n <= axtech::TechnologyColumns::kCutGroups; ++n) {
    const std::string name = n == 1 ? "ROUGH" : platform::Format("ROUGH +%dF", n - 1);
    values += platform::Format(", CASE WHEN k >= %d THEN %g ELSE 0 END, CASE WHEN k >= %d THEN '%s' ELSE '0' END, "
                               "0, 0, '0', 'Brass', 0, 0.25", n, 0.2 - 0.005 * n, n, name.c_str());
  }
  platform::db::Database database;
  database.Open(ConnectString(path));
  database.ExecuteSQL("INSERT INTO Technology (" + columnList + ") WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT "
                      "i + 1 FROM n WHERE i < " + std::to_string(rows - 1) + ") SELECT " + values +
                      " FROM (SELECT i, i % 20 + 1 AS k FROM n)");
  database.Close();
}

// The time the trim-cut choice takes to fill the technology list and the cuts list with a
// group of that many technologies (best of three).
double GroupFill(const std::string& folder, long rows) {
  // A folder of its own per size; PrepareHost then points the dialog at that folder's file.
  platform::CreateFolder(folder);
  platform::CreateFolder(folder + "/db");
  FillGroup(folder + "/db/technology.mdb", rows);
  PrepareHost(folder);
  axtech::Ona_Dlg dialog(nullptr);
  const std::vector<platform::UserEvent> cascade = {Select(2011, "AX1"),   Select(2002, "10.0"),
                                                    Select(2004, MaterialName(0)), Select(2016, "0.25"),
                                                    Select(2009, "Brass"), Select(2003, "Normal")};
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    // Each round repeats the six selections before the timed trim-cut choice, so all three timings
    // start from the same state.
    for (const auto& event : cascade) dialog.HandleEvent(event);
    best = std::min(best, Time([&] { dialog.HandleEvent(Select(2005, "Slot")); }));
  }
  // The technology list must hold every row of the group, or the timing is rejected.
  if (dialog.List(2006).GetItemCount() != rows) {
    std::fprintf(stderr, "ona_cascade_bench: the technology list holds %d rows, not %ld\n",
                 dialog.List(2006).GetItemCount(), rows);
    std::exit(1);
  }
  platform::TheDesktop().Clear();
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: ona_cascade_bench WORK_FOLDER [ROWS]\n");
    return 2;
  }
  const std::string folder = argv[1];
  // A ROWS that does not parse gives 0, and FillTable still writes one row.
  const long rows = argc == 3 ? std::atol(argv[2]) : 1000000L;
  platform::TheDesktop().echoMessages = false;
  hostapi::SetHostModule(platform::MainModule());
  platform::CreateFolder(folder + "/db");
  const std::string path = folder + "/db/technology.mdb";

  std::printf("filling table Technology with %ld rows ...\n", rows);
  std::fflush(stdout);
  std::printf("  fill: %.0f ms\n", Time([&] { FillTable(path, rows); }));
  std::printf("  repair and compact after the fill (checks the file once): %.0f ms\n",
              Time([&] { platform::db::RepairCompact(path); }));
  // Two runs without the later schema statements and five with them; each figure is the best per
  // step.
  const Figures plain = RunDialog(folder, 2);
  std::printf("  indexes of onadb added: %.0f ms\n", Time([&] { AddIndexes(path); }));
  std::printf("  repair and compact after that: %.0f ms\n", Time([&] { platform::db::RepairCompact(path); }));
  const Figures indexed = RunDialog(folder, 5);

  std::printf("%-34s %14s %14s %8s\n", "step (ms)", "no indexes", "indexes", "ratio");
  std::printf("%-34s %14.2f %14.2f %8.1f   (goal with indexes: under 10 ms)\n", "start (materials, machines, heights)",
              plain.start, indexed.start, plain.start / indexed.start);
  // The last step, the click, stays out of the sum, so "machine to cuts list" covers the seven
  // selections.
  double plainCascade = 0, indexedCascade = 0;
  for (std::size_t i = 0; i < CascadeSteps().size(); ++i) {
    std::printf("%-34s %14.2f %14.2f %8.1f\n", CascadeSteps()[i].name, plain.steps[i], indexed.steps[i],
                plain.steps[i] / indexed.steps[i]);
    if (i + 1 < CascadeSteps().size()) {
      plainCascade += plain.steps[i];
      indexedCascade += indexed.steps[i];
    }
  }
  std::printf("%-34s %14.2f %14.2f %8.1f   (goal with indexes: under 10 ms)\n", "machine to cuts list", plainCascade,
              indexedCascade, plainCascade / indexedCascade);
  // OK to the end is measured in both runs, but only the run with the schema statements is
  // printed.
  std::printf("%-34s %14s %14.2f %8s   (goal: under 50 ms)\n", "OK to the end of ona_start", "", indexed.okToEnd, "");

  std::printf("one group of technologies: the trim-cut choice fills the technology and cuts lists\n");
  std::fflush(stdout);
  const double small = GroupFill(folder + "/group10000", 10000);
  const double large = GroupFill(folder + "/group40000", 40000);
  std::printf("%-34s %14.2f\n", "fill, 10,000 technologies (ms)", small);
  std::printf("%-34s %14.2f   (goal: under 500 ms)\n", "fill, 40,000 technologies (ms)", large);
  // The groups differ fourfold, so times that grow linearly give a ratio of about 4.
  std::printf("%-34s %14.1f   (goal: about 4, linear)\n", "ratio", large / small);
  return 0;
}
