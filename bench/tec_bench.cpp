// Times mstart on generated TEC files against simply reading the same file once.
//   tec_bench BIN_FOLDER WORK_FOLDER
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host_state.h"
#include "platform/module.h"

namespace {

using Clock = std::chrono::steady_clock;

// Writes a zero-filled file of 213 + 71 × entries bytes. Entry i starts at 213 + 71 × (i − 1). Its
// first byte gets i mod 256, and its bytes 21 and 22 get the low 16 bits of i, low byte first. For
// i = 300 the entry starts at 21442, its first byte is 44, and bytes 21 and 22 hold 44 and 1.
void WriteTec(const std::string& path, long entries) {
  std::string bytes(static_cast<std::size_t>(213 + 71 * entries), '\0');
  for (long i = 1; i <= entries; ++i) {
    const std::size_t at = static_cast<std::size_t>(213 + 71 * (i - 1));
    bytes[at] = static_cast<char>(i % 256);
    bytes[at + 21] = static_cast<char>(i & 0xFF);
    bytes[at + 22] = static_cast<char>((i >> 8) & 0xFF);
  }
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Averages the microseconds per call of run() over `runs` calls by timing them as one span and
// dividing; runs must be positive.
template <typename F>
double MicrosecondsPerRun(int runs, F&& run) {
  const auto start = Clock::now();
  for (int i = 0; i < runs; ++i) run();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / runs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tec_bench BIN_FOLDER WORK_FOLDER\n");
    return 2;
  }
  const std::string plugin = std::string(argv[1]) + "/" + platform::ModuleFileName("tecread");
  void* module = platform::LoadModule(plugin);
  auto* mstart = module ? reinterpret_cast<void (*)()>(platform::FindExport(module, "mstart")) : nullptr;
  if (!mstart) {
    std::fprintf(stderr, "tec_bench: cannot load %s: %s\n", plugin.c_str(), platform::LastModuleError().c_str());
    return 1;
  }
  auto& host = hostsim::State();
  std::printf("%10s %14s %16s %8s\n", "entries", "mstart (us)", "read once (us)", "ratio");
  for (long entries : {10000L, 100000L}) {
    const std::string path = std::string(argv[2]) + "/bench_" + std::to_string(entries) + ".tec";
    WriteTec(path, entries);
    const int runs = entries > 50000 ? 20 : 100;
    const double call = MicrosecondsPerRun(runs, [&] {
      // Clearing the host state and handing over the path as the only argument, at index 0, before
      // every call lets each run start from the same state rather than from what the previous run
      // left.
      host.blocks.clear();
      host.handles.clear();
      host.arguments = {hostsim::Argument{path}};
      host.nextArgument = 0;
      mstart();
    });
    // The summed size is stored in a volatile, so the read's result is really used and the read is
    // not dropped.
    volatile std::size_t sink = 0;
    const double read = MicrosecondsPerRun(runs, [&] {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream content;
      content << in.rdbuf();
      sink = sink + content.str().size();
    });
    std::printf("%10ld %14.1f %16.1f %8.1f\n", entries, call, read, call / read);
  }
  return 0;
}
