#include "testsupport/temp_folder.h"

#include <atomic>
#include <random>
#include <system_error>

namespace testsupport {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  // A random part tells processes apart, the counter the folders of one process.
  static const unsigned processPart = std::random_device{}();
  for (;;) {
    path_ = fs::temp_directory_path() /
            ("wire_test_" + std::to_string(processPart) + "_" + std::to_string(counter++));
    if (fs::create_directories(path_)) return;
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace testsupport
