#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// A regular file open for reading from its start; one implementation per system. A folder, FIFO,
// device or socket does not open, and nothing is ever waited on.
class RegularFileReader {
 public:
  RegularFileReader() = default;
  RegularFileReader(const RegularFileReader&) = delete;
  RegularFileReader& operator=(const RegularFileReader&) = delete;
  ~RegularFileReader();

  // False with "cannot open PATH: reason" in *error.
  bool Open(const std::string& path, std::string* error);
  // The length when it was opened.
  std::uint64_t Size() const { return size_; }
  // Bytes read into buffer, 0 at the end of the file, -1 on a failure.
  std::int64_t Read(char* buffer, std::size_t count);

 private:
  std::intptr_t handle_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace platform
