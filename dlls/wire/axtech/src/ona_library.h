#pragma once
#include <string>

namespace axtech {

// Finding ONA's technology library through the registry and loading it for an import run.
inline constexpr const char* subkey_ONA = "SOFTWARE\\ONA\\Ax Demo";
inline constexpr const char* subkey_ONA_NG = "SOFTWARE\\WOW6432Node\\ONA\\CNCcam Sim";

// The library path the registry names (value VUSKLibrary64bit of the first ONA key that is
// there), or the empty text.
std::string FindOnaLibraryPath(std::string* keyLookedAt = nullptr);
// Loads the library (message 5209 when it does not load) and binds TheOnaEntryPoints().
void LoadOnaLibrary();
// Releases the library of the run; the entry points keep their slots until the next binding.
void ReleaseOnaLibrary();
// Whether the library of the current run is loaded.
bool OnaLibraryLoaded();

}  // namespace axtech
