#include "ona_library.h"

#include "hostapi/message_text.h"
#include "ona_entry_points.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/module.h"
#include "platform/registry.h"

namespace axtech {

namespace {

constexpr std::size_t kPathBufferSize = 260;
constexpr host::MessageText kUnableToLoad{5209, "*Unable to Load DLL!"};

// The library of the current run. A run that ended early leaves it loaded; the next run's
// load releases it first.
platform::ModuleHandle hmDLL = nullptr;

}  // namespace

std::string FindOnaLibraryPath(std::string* keyLookedAt) {
  std::string sKeyPath = subkey_ONA;
  {
    platform::RegistryKey probe;
    // Only a key that is not there sends the search to the second key.
    if (probe.Open(sKeyPath) == platform::RegistryStatus::NotFound) sKeyPath = subkey_ONA_NG;
  }
  if (keyLookedAt) *keyLookedAt = sKeyPath;
  std::string scratch;
  const platform::RegistryStatus test = platform::QueryDefaultValue(sKeyPath, &scratch, kPathBufferSize);
  // A default value too long for the buffer still shows that the key is there.
  if (test != platform::RegistryStatus::Ok && test != platform::RegistryStatus::MoreData) return {};
  std::string FilePathDLL;
  platform::RegistryKey key;
  if (key.Open(sKeyPath) == platform::RegistryStatus::Ok) {
    std::string nameDLL;
    if (key.QueryValue("VUSKLibrary64bit", &nameDLL, kPathBufferSize) == platform::RegistryStatus::Ok)
      FilePathDLL = nameDLL;
    key.Close();
  }
  return FilePathDLL;
}

void LoadOnaLibrary() {
  std::string sKeyPath;
  const std::string FilePathDLL = FindOnaLibraryPath(&sKeyPath);
  ReleaseOnaLibrary();
  if (!FilePathDLL.empty()) hmDLL = platform::LoadModule(platform::NativePath(FilePathDLL));
  // Where the library was looked for, so that whoever sets the machine up can mend it.
  if (!hmDLL)
    platform::ShowMessageBox(kUnableToLoad.Translated() + "\nRegistry key HKEY_LOCAL_MACHINE\\" +
                             sKeyPath + ", value VUSKLibrary64bit: " +
                             (FilePathDLL.empty() ? std::string("nothing found")
                                                  : "\"" + FilePathDLL + "\" (" + platform::LastModuleError() + ")"));
  TheOnaEntryPoints().Bind(hmDLL);
}

void ReleaseOnaLibrary() {
  platform::FreeModule(hmDLL);
  hmDLL = nullptr;
}

bool OnaLibraryLoaded() { return hmDLL != nullptr; }

}  // namespace axtech
