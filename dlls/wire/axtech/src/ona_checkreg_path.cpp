#include "ona_checkreg_path.h"

#include "platform/registry.h"

namespace axtech {

namespace {
constexpr std::size_t kPathBufferSize = 260;
}

std::string CheckRegistryPath(const std::string& keyPath) {
  std::string Path;
  // The default value both tests that the key is there and is the fallback answer; one too long
  // for the buffer is not taken, but the key is there.
  const platform::RegistryStatus test = platform::QueryDefaultValue(keyPath, &Path, kPathBufferSize);
  if (test != platform::RegistryStatus::Ok && test != platform::RegistryStatus::MoreData) return {};
  platform::RegistryKey key;
  if (key.Open(keyPath) == platform::RegistryStatus::Ok) {
    std::size_t size = 0;
    key.QueryValueSize("InstallDir", &size);
    std::string installDir;
    if (key.QueryValue("InstallDir", &installDir, kPathBufferSize) == platform::RegistryStatus::Ok) Path = installDir;
    key.Close();
  }
  return Path;
}

}  // namespace axtech
