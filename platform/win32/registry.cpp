// The registry under HKEY_LOCAL_MACHINE through the ANSI calls, in the 64-bit view.
#include "platform/registry.h"

#include <windows.h>

#include <vector>

namespace platform {
namespace {

// A plain cast, so each Win32 code passes through as its own number.
RegistryStatus StatusOf(LSTATUS code) { return static_cast<RegistryStatus>(code); }

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

// An empty name becomes a null pointer, which selects the key's unnamed default value.
const char* ValueName(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }

// The text up to its terminating zero (a stored value need not have one).
std::string TextOf(const std::vector<char>& data, DWORD size) {
  // size counts the stored bytes, including a terminator when one was stored: "abc\0" has size 4
  // and gives "abc".
  std::string text(data.data(), size);
  const auto zero = text.find('\0');
  return zero == std::string::npos ? text : text.substr(0, zero);
}

}  // namespace

struct RegistryKey::Impl {
  HKEY key = nullptr;
};

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() { Close(); }

RegistryStatus RegistryKey::Open(const std::string& path) {
  // Any key held before is released first. A failed open therefore leaves the object closed.
  Close();
  HKEY key = nullptr;
  // KEY_WOW64_64KEY reads the 64-bit view even from a 32-bit process.
  const LSTATUS status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key);
  if (status != ERROR_SUCCESS) return StatusOf(status);
  impl_ = std::make_unique<Impl>();
  impl_->key = key;
  return RegistryStatus::Ok;
}

bool RegistryKey::IsOpen() const { return impl_ != nullptr; }

void RegistryKey::Close() {
  // impl_ exists only with a key that opened successfully.
  if (impl_) RegCloseKey(impl_->key);
  impl_.reset();
}

RegistryStatus RegistryKey::QueryValue(const std::string& name, std::string* value, std::size_t bufferSize) const {
  if (!impl_) return RegistryStatus::NotFound;
  DWORD type = 0;
  // At least one byte, so data() points at real storage even when bufferSize is 0.
  std::vector<char> data(bufferSize > 0 ? bufferSize : 1);
  DWORD size = static_cast<DWORD>(bufferSize);
  const LSTATUS status = RegQueryValueExA(impl_->key, ValueName(name), nullptr, &type,
                                          reinterpret_cast<BYTE*>(data.data()), &size);
  // A value longer than bufferSize fails here with ERROR_MORE_DATA, passed on as its status.
  // QueryValueSize gives the size needed.
  if (status != ERROR_SUCCESS) return StatusOf(status);
  // Values that are not text are reported as NotFound, and *value is left as it was.
  if (!IsText(type)) return RegistryStatus::NotFound;
  *value = TextOf(data, size);
  return RegistryStatus::Ok;
}

RegistryStatus RegistryKey::QueryValueSize(const std::string& name, std::size_t* size) const {
  if (!impl_) return RegistryStatus::NotFound;
  DWORD type = 0;
  DWORD bytes = 0;
  // A null data pointer asks only for the stored size in bytes.
  const LSTATUS status = RegQueryValueExA(impl_->key, ValueName(name), nullptr, &type, nullptr, &bytes);
  if (status != ERROR_SUCCESS) return StatusOf(status);
  if (!IsText(type)) return RegistryStatus::NotFound;
  *size = bytes;
  return RegistryStatus::Ok;
}

RegistryStatus QueryDefaultValue(const std::string& path, std::string* value, std::size_t bufferSize) {
  std::vector<char> data(bufferSize > 0 ? bufferSize : 1);
  LONG size = static_cast<LONG>(bufferSize);
  // RegQueryValueA reads the unnamed default value of the subkey named by path. On success size
  // holds the number of bytes copied.
  const LSTATUS status = RegQueryValueA(HKEY_LOCAL_MACHINE, path.c_str(), data.data(), &size);
  if (status != ERROR_SUCCESS) return StatusOf(status);
  *value = TextOf(data, static_cast<DWORD>(size));
  return RegistryStatus::Ok;
}

}  // namespace platform
