#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when the object goes. The name is unique per object, so tests of one program run side by side
// (ctest -j) or in any order do not meet each other's files.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The full path of a name inside, as a string.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
