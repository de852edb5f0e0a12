#pragma once
#include <string>

#include "platform/api.h"

// Module lookup and dynamic loading: the executable's own exports and libraries loaded at run time.
namespace platform {

using ModuleHandle = void*;

// The process's main executable (what GetModuleHandle(NULL) names).
PLATFORM_API ModuleHandle MainModule();
// Loads a library by path; null on failure, with the reason in LastModuleError().
PLATFORM_API ModuleHandle LoadModule(const std::string& path);
PLATFORM_API void FreeModule(ModuleHandle module);
// The address of an exported name, or null.
PLATFORM_API void* FindExport(ModuleHandle module, const char* name);
// The same, but only for a name the module itself defines: never a function of a library it
// depends on (GetProcAddress on Windows; the dynamic linker also searches the dependencies).
PLATFORM_API void* FindOwnExport(ModuleHandle module, const char* name);
PLATFORM_API std::string LastModuleError();

}  // namespace platform

namespace platform {

// A library's file name on this system ("tecread" -> "tecread.so" or "tecread.dll").
PLATFORM_API std::string ModuleFileName(const std::string& baseName);
// The folder of the running executable, without a trailing separator.
PLATFORM_API std::string ExecutableFolder();

}  // namespace platform

namespace platform {

// The version a library file says it is ("1.0.0"), empty when it says none: its version
// resource on Windows; on this system the text our libraries carry after "wire-tools version ".
PLATFORM_API std::string LibraryFileVersion(const std::string& path);

}  // namespace platform
