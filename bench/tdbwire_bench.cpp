// Times the tdbwire program on generated TDB files of 100,000 and 1,000,000 lines that use the
// same few hundred wire entries, then on an old list of N uncovered lines merged with N new
// wires (N = 32,000 and 320,000), and prints the ratios: scan and merge should grow linearly.
//   tdbwire_bench BIN_FOLDER WORK_FOLDER
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDistinctEntries = 300;

// Technology lines whose wire entries cycle through kDistinctEntries singles and pairs.
std::string GenerateDat(long lines) {
  std::string text = "[TDB]\r\nVERSION=4.1,SOURCE=BENCH\r\nMAC=16384,TYPE=CUT 2000 S,UNIT=MM\r\n";
  text.reserve(static_cast<std::size_t>(lines) * 80);
  char line[160];
  for (long i = 3; i < lines; ++i) {
    const int entry = static_cast<int>(i % kDistinctEntries);
    const int wire = (entry % 17) * 10;
    const double diameter = 0.05 * (1 + entry / 17);
    if (entry < 200) {
      std::snprintf(line, sizeof line, "TEC=%ld,MAT=%d,HEI=%ld,MAF1=%d,DIF1=%.2f,MAF2=$,DIF2=0,CUTS=4\r\n", i,
                    entry % 7, 10 + i % 90, wire, diameter);
    } else {
      std::snprintf(line, sizeof line, "TEC=%ld,MAT=%d,HEI=%ld,MAF1=40,DIF1=0.0%d,MAF2=%d,DIF2=%.2f,CUTS=4\r\n", i,
                    entry % 7, 10 + i % 90, 2 + entry % 4, wire, diameter);
    }
    text += line;
  }
  return text;
}

// A TDB file of `wires` distinct single wires (wire 0 with diameters 0.01, 0.02, ...) and a list
// of as many old entries that none of them covers.
void WriteMergeCase(const std::string& work, long wires, const std::string& dat, const std::string& list) {
  std::string text = "[TDB]\r\nVERSION=4.1,SOURCE=BENCH\r\nMAC=16384,TYPE=CUT 2000 S,UNIT=MM\r\n";
  std::string old;
  char line[160];
  for (long i = 0; i < wires; ++i) {
    std::snprintf(line, sizeof line, "TEC=%ld,MAT=1,HEI=50,MAF1=0,DIF1=%ld.%02ld,MAF2=$,DIF2=0,CUTS=4\r\n", i,
                  (i + 1) / 100, (i + 1) % 100);
    text += line;
    std::snprintf(line, sizeof line, "%ld 'Old wire %ld 0.25' 0.25\r\n", i, i);
    old += line;
  }
  std::string error;
  if (!platform::ReplaceFile(work + "/" + dat, text, &error) || !platform::ReplaceFile(work + "/" + list, old, &error)) {
    std::fprintf(stderr, "tdbwire_bench: %s\n", error.c_str());
    std::exit(1);
  }
}

// Seconds of the best of `runs` runs of tdbwire with both dialogs answered.
double BestSeconds(int runs, const std::string& bin, const std::string& work, const std::string& dat,
                   const std::string& list = "chosen.lst") {
  const std::string command = "cd '" + work + "' && printf '" + list + "\\n" + dat + "\\n' | '" + bin +
                              "/tdbwire' '" + work + "/' 2>/dev/null";
  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "tdbwire_bench: failed: %s\n", command.c_str());
      std::exit(1);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (seconds < best) best = seconds;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tdbwire_bench BIN_FOLDER WORK_FOLDER\n");
    return 2;
  }
  const std::string bin = std::filesystem::absolute(argv[1]).string();
  const std::string work = std::filesystem::absolute(argv[2]).string();
  std::string error;
  if (!platform::ReplaceFile(work + "/chosen.lst", "0 'AC Cut A 900 0.25' 0.25\r\n", &error)) {
    std::fprintf(stderr, "tdbwire_bench: %s\n", error.c_str());
    return 1;
  }
  double seconds[2] = {};
  const long sizes[2] = {100000, 1000000};
  for (int i = 0; i < 2; ++i) {
    const std::string dat = "bench" + std::to_string(sizes[i]) + ".dat";
    if (!platform::ReplaceFile(work + "/" + dat, GenerateDat(sizes[i]), &error)) {
      std::fprintf(stderr, "tdbwire_bench: %s\n", error.c_str());
      return 1;
    }
    seconds[i] = BestSeconds(3, bin, work, dat);
    std::printf("%8ld lines, %d distinct wire entries: %.3f s\n", sizes[i], kDistinctEntries, seconds[i]);
  }
  std::printf("ratio 1,000,000 / 100,000 lines: %.1f (linear growth gives about 10)\n", seconds[1] / seconds[0]);

  const long counts[2] = {32000, 320000};
  for (int i = 0; i < 2; ++i) {
    const std::string dat = "merge" + std::to_string(counts[i]) + ".dat";
    const std::string list = "old" + std::to_string(counts[i]) + ".lst";
    WriteMergeCase(work, counts[i], dat, list);
    seconds[i] = BestSeconds(i == 0 ? 3 : 1, bin, work, dat, list);
    std::printf("%8ld old uncovered lines merged with %ld new wires: %.3f s\n", counts[i], counts[i], seconds[i]);
  }
  std::printf("ratio 320,000 / 32,000 lines: %.1f (linear growth gives about 10)\n", seconds[1] / seconds[0]);
  return 0;
}
