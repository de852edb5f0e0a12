#pragma once
// Marks a function as an export of a plug-in library or of the host executable.
#if defined(_WIN32)
#define WIRE_EXPORT extern "C" __declspec(dllexport)
#else
#define WIRE_EXPORT extern "C" __attribute__((visibility("default")))
#endif
