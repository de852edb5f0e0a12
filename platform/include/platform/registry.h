#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/api.h"

// Reading the registry under HKEY_LOCAL_MACHINE, in the 64-bit view. Key and value names are
// compared without regard to case. Values are read into buffers of a given size in bytes,
// terminating zero included, and a value that does not fit is not read.
namespace platform {

// The outcomes the callers tell apart, with the Win32 error codes they stand for.
enum class RegistryStatus {
  Ok = 0,
  NotFound = 2,       // no such key or value
  AccessDenied = 5,   // the key is there but may not be read
  MoreData = 234,     // the value is larger than the buffer
};

class PLATFORM_API RegistryKey {
 public:
  RegistryKey();
  ~RegistryKey();
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  // Opens a key for reading ("SOFTWARE\ONA\Ax Demo").
  RegistryStatus Open(const std::string& path);
  bool IsOpen() const;
  void Close();
  // Reads a value; the empty name reads the default value, which a key may lack.
  RegistryStatus QueryValue(const std::string& name, std::string* value, std::size_t bufferSize) const;
  // The size a value needs in bytes, terminating zero included.
  RegistryStatus QueryValueSize(const std::string& name, std::size_t* size) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The default value of a key, as the old registry call reads it: a key without a default value
// reads as the empty text; a missing key is NotFound.
PLATFORM_API RegistryStatus QueryDefaultValue(const std::string& path, std::string* value, std::size_t bufferSize);

}  // namespace platform
