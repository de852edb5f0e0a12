/*
 * Wraps the dynamic loader: modules are dlopen handles and exports are found with dlsym. A failed
 * load keeps the loader's message for LastModuleError. FindOwnExport accepts a symbol only when
 * the module itself defines it. Module files carry the .so suffix, and the executable's folder
 * comes from /proc/self/exe.
 */
#include "platform/module.h"

#include <dlfcn.h>
#include <link.h>

namespace platform {
namespace {
// Kept per thread so one thread's failure does not overwrite another's message. Only LoadModule
// sets it.
thread_local std::string lastError;
}

ModuleHandle MainModule() { return dlopen(nullptr, RTLD_NOW); }

ModuleHandle LoadModule(const std::string& path) {
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* reason = dlerror();
    lastError = reason ? reason : "unknown error";
  }
  return module;
}

void FreeModule(ModuleHandle module) {
  if (module) dlclose(module);
}

void* FindExport(ModuleHandle module, const char* name) {
  if (!module) return nullptr;
  return dlsym(module, name);
}

void* FindOwnExport(ModuleHandle module, const char* name) {
  void* address = FindExport(module, name);
  if (!address) return nullptr;
  link_map* ownMap = nullptr;
  link_map* definedIn = nullptr;
  Dl_info info{};
  // dlsym also searches the module's dependencies, so the link map holding the address must be the
  // module's own.
  if (dlinfo(module, RTLD_DI_LINKMAP, &ownMap) != 0 ||
      !dladdr1(address, &info, reinterpret_cast<void**>(&definedIn), RTLD_DL_LINKMAP))
    return nullptr;
  return definedIn == ownMap ? address : nullptr;
}

std::string LastModuleError() { return lastError; }

}  // namespace platform

#include <climits>
#include <unistd.h>

namespace platform {

std::string ModuleFileName(const std::string& baseName) { return baseName + ".so"; }

std::string ExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink does not end the text with a null, so its returned length builds the string. Failure
  // falls back to the current folder.
  if (length <= 0) return ".";
  std::string exe(path, static_cast<std::size_t>(length));
  const auto slash = exe.find_last_of('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace platform
