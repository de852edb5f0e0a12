// Times m6check on generated NC programs against the floor of reading the same file and
// writing its lines again with CR LF, without looking at them.
//   m6_bench BIN_FOLDER WORK_FOLDER
//   m6_bench --copy-lines IN OUT     (the floor, run as a process as m6check is)
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// An NC program of about `lines` blocks: rapid moves with a lone tool change after them (some
// across an optional stop, some already holding the change), and cutting moves in between.
std::string GenerateProgram(long lines) {
  // Every line ends in CR LF; the two header lines count toward `lines`, which is why the loop
  // below compares against 2 + i * 10.
  std::string text = "%\r\nO1000 (BENCH)\r\n";
  // Block numbers start at N10 and each call to `add` raises them by 10, so the numbers run
  // through the whole program without gaps.
  long n = 10;
  char block[96];
  // Each call fills `block` from `format`. Formats with fewer conversions simply ignore the
  // surplus arguments, which is why the constant blocks pass 0, 0.
  const auto add = [&](const char* format, double a, double b) {
    std::snprintf(block, sizeof block, format, n, a, b);
    text += block;
    n += 10;
  };
  // Each pass emits exactly ten blocks: the rapid move, the optional M01, the optional Z25 M06,
  // the M06, the T block and 7 minus the two optional blocks cuts. For lines = 100000, i runs
  // 0..9999, which gives 100000 blocks plus four header and trailer lines.
  for (long i = 0; 2 + i * 10 < lines; ++i) {
    // The moduli 977 and 613 make X and Y repeat with different periods, so neighbouring blocks do
    // not share coordinates.
    const double x = static_cast<double>(i % 977) * 1.25;
    const double y = static_cast<double>(i % 613) * 0.75;
    add("N%ld G00 X%.3f Y%.3f Z50. ;\r\n", x, y);
    // The two optional blocks never meet in one pass: i % 8 == 3 means i % 4 == 3, never 1.
    if (i % 4 == 1) add("N%ld M01 ;\r\n", 0, 0);
    if (i % 8 == 3) add("N%ld G00 Z25. M06 ;\r\n", 0, 0);
    add("N%ld M06 ;\r\n", 0, 0);
    // The tool number cycles T00 to T19 and is printed with %02.0f from a double, since `add` only
    // takes doubles.
    add("N%ld T%02.0f ;\r\n", static_cast<double>(i % 20), 0);
    // Subtracting the bool conditions keeps every pass at ten blocks. For i = 1 this is 10 - 3 - 1
    // - 0 = 6 cuts.
    for (int cut = 0; cut < 10 - 3 - (i % 4 == 1) - (i % 8 == 3); ++cut)
      add("N%ld G01 X%.3f Y%.3f F200. ;\r\n", x + cut * 0.5, y - cut * 0.25);
  }
  text += "M30\r\n%\r\n";
  return text;
}

// The floor: reads the whole file, splits it at each LF, drops one CR before the LF and writes
// every line back with CR LF. A read or write failure prints the error and returns 1.
int CopyLines(const std::string& in, const std::string& out) {
  std::string error;
  const auto bytes = platform::ReadWholeFile(in, &error);
  if (!bytes) {
    std::fprintf(stderr, "m6_bench: %s\n", error.c_str());
    return 1;
  }
  std::string text;
  // An eighth extra covers the CRs added to LF-only input without regrowing the string.
  text.reserve(bytes->size() + bytes->size() / 8);
  const char* position = bytes->data();
  const char* const end = position + bytes->size();
  while (position < end) {
    const char* lf = static_cast<const char*>(std::memchr(position, '\n', end - position));
    const char* lineEnd = lf ? lf : end;
    // The `lineEnd > position` check keeps an empty line from reading the byte before it.
    const char* textEnd = lineEnd > position && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
    text.append(position, textEnd);
    text += "\r\n";
    // A file ending in LF stops with position == end, so no empty line is added. A last line
    // without LF sets position past end, which also ends the loop.
    position = lineEnd + 1;
  }
  if (!platform::ReplaceFile(out, text, &error)) {
    std::fprintf(stderr, "m6_bench: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// Seconds one run of the program takes, the best of `runs`.
double BestSeconds(int runs, const std::vector<std::string>& arguments) {
  // The pointers point into `arguments`, which outlives every spawn in this call.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    pid_t child = 0;
    int status = 0;
    // Any spawn failure, wait mismatch, abnormal exit or nonzero status abandons the measurement
    // with -1. Each timing covers process start, run and wait.
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "m6_bench: %s failed\n", argv[0]);
      return -1;
    }
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// Counts LF bytes, or returns -1 when the file cannot be read.
long CountLines(const std::string& path) {
  const auto bytes = platform::ReadWholeFile(path);
  return bytes ? static_cast<long>(std::count(bytes->begin(), bytes->end(), '\n')) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  // The hidden mode that BestSeconds runs through `self` for the floor.
  if (argc == 4 && std::strcmp(argv[1], "--copy-lines") == 0) return CopyLines(argv[2], argv[3]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: m6_bench BIN_FOLDER WORK_FOLDER\n");
    return 2;
  }
  const std::string m6check = std::string(argv[1]) + "/m6check";
  const std::string self = std::string(argv[1]) + "/m6_bench";
  std::printf("%10s %8s %8s %12s %12s %12s %12s %7s\n", "lines", "MB", "folded", "m6check ms",
              "m6check MB/s", "floor ms", "floor MB/s", "share");
  // One row per program size: [row][0] is m6check's time, [row][1] is the floor's.
  double times[2][2] = {};
  int row = 0;
  for (long lines : {100000L, 1000000L}) {
    const std::string program = std::string(argv[2]) + "/bench_" + std::to_string(lines) + ".nc";
    const std::string tap = std::string(argv[2]) + "/bench_" + std::to_string(lines) + ".tap";
    const std::string copy = std::string(argv[2]) + "/bench_" + std::to_string(lines) + ".copy";
    const std::string text = GenerateProgram(lines);
    if (!platform::ReplaceFile(program, text)) return 1;
    const double megabytes = static_cast<double>(text.size()) / 1e6;
    // The large program gets fewer runs; each reported time is the best of them.
    const int runs = lines > 500000 ? 7 : 30;
    const double checked = BestSeconds(runs, {m6check, program});
    const double floor = BestSeconds(runs, {self, "--copy-lines", program, copy});
    if (checked < 0 || floor < 0) return 1;
    // This reads the .tap beside the program after m6check has run. If that file cannot be read,
    // CountLines returns -1 and folded becomes the program's line count plus one.
    const long folded = CountLines(program) - CountLines(tap);
    // Both throughputs use the same megabytes, so floor / checked equals m6check's MB/s divided by
    // the floor's MB/s.
    std::printf("%10ld %8.1f %8ld %12.1f %12.0f %12.1f %12.0f %7.2f\n", CountLines(program),
                megabytes, folded, checked * 1e3, megabytes / checked, floor * 1e3,
                megabytes / floor, floor / checked);
    times[row][0] = checked;
    times[row][1] = floor;
    ++row;
  }
  // The two programs differ tenfold in size, so times that grow linearly give a ratio of about 10.
  std::printf("time for 1,000,000 lines / time for 100,000 lines: m6check %.1f, floor %.1f "
              "(linear: about 10)\n",
              times[1][0] / times[0][0], times[1][1] / times[0][1]);
  std::printf("share = m6check's throughput / the floor's (goal: at least 0.5)\n");
  return 0;
}
