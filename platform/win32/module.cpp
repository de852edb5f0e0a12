/*
 * Thin wrappers over the Win32 loader: loading and freeing modules, looking up exports, and
 * finding the executable's folder. A failed LoadModule stores the system's error text in a
 * per-thread string, which LastModuleError returns. A later success does not clear it, so the text
 * always describes the thread's most recent failure.
 */
#include "platform/module.h"

#include <windows.h>
#undef FreeModule  // a macro of the system headers, a function of ours

#include "system_error.h"

namespace platform {
namespace {
// One copy per thread, so a load failing on another thread cannot overwrite the text this thread
// reads back.
thread_local std::string lastError;
}

ModuleHandle MainModule() { return GetModuleHandleA(nullptr); }

ModuleHandle LoadModule(const std::string& path) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module) lastError = SystemErrorText(GetLastError());
  return module;
}

void FreeModule(ModuleHandle module) {
  if (module) FreeLibrary(static_cast<HMODULE>(module));
}

void* FindExport(ModuleHandle module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

// GetProcAddress looks at the module's own export table only.
void* FindOwnExport(ModuleHandle module, const char* name) { return FindExport(module, name); }

std::string LastModuleError() { return lastError; }

std::string ModuleFileName(const std::string& baseName) { return baseName + ".dll"; }

std::string ExecutableFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  // A zero length means the call failed, and a length equal to the buffer means the path was cut
  // off. Both fall back to the current folder.
  if (length == 0 || length >= sizeof path) return ".";
  const std::string exe(path, length);
  // Either separator is accepted. A bare file name with neither gives ".".
  const auto separator = exe.find_last_of("\\/");
  return separator == std::string::npos ? "." : exe.substr(0, separator);
}

}  // namespace platform
