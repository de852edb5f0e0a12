#pragma once
#include <string>

// Module lookup and dynamic loading: the executable's own exports and libraries loaded at run time.
namespace platform {

using ModuleHandle = void*;

// The process's main executable (what GetModuleHandle(NULL) names).
ModuleHandle MainModule();
// Loads a library by path; null on failure, with the reason in LastModuleError().
ModuleHandle LoadModule(const std::string& path);
void FreeModule(ModuleHandle module);
// The address of an exported name, or null.
void* FindExport(ModuleHandle module, const char* name);
// The same, but only for a name the module itself defines: never a function of a library it
// depends on (GetProcAddress on Windows; the dynamic linker also searches the dependencies).
void* FindOwnExport(ModuleHandle module, const char* name);
std::string LastModuleError();

}  // namespace platform

namespace platform {

// A library's file name on this system ("tecread" -> "tecread.so" or "tecread.dll").
std::string ModuleFileName(const std::string& baseName);
// The folder of the running executable, without a trailing separator.
std::string ExecutableFolder();

}  // namespace platform

namespace platform {

// The version a library file says it is ("1.0.0"), empty when it says none: its version
// resource on Windows; on this system the text our libraries carry after "wire-tools version ".
std::string LibraryFileVersion(const std::string& path);

}  // namespace platform
