#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fuzz {

// A file of this process in memory-backed /dev/shm where there is one (every input rewrites it),
// else in the temporary folder; removed at exit.
class TempFile {
 public:
  explicit TempFile(const std::string& suffix) : path_((Folder() / ("wire_fuzz_" + std::to_string(::getpid()) + suffix)).string()) {}
  ~TempFile() { std::remove(path_.c_str()); }

  const std::string& Write(std::string_view bytes) const {
    std::ofstream(path_, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path_;
  }
  const std::string& Path() const { return path_; }

 private:
  static std::filesystem::path Folder() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
  }
  std::string path_;
};

}  // namespace fuzz

namespace fuzz {

// A folder of this process beside the temporary files, emptied for every input that asks for
// it and removed at exit.
class TempFolder {
 public:
  explicit TempFolder(const std::string& suffix) : file_(suffix) {}
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(file_.Path(), error);
  }

  // The emptied folder, with a trailing separator.
  std::string Fresh() const {
    std::error_code error;
    std::filesystem::remove_all(file_.Path(), error);
    std::filesystem::create_directories(file_.Path(), error);
    return file_.Path() + "/";
  }

 private:
  TempFile file_;
};

}  // namespace fuzz
