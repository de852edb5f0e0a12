#pragma once
// Marks what the platform library offers its users: the classes and functions of these headers.
// The library is built with everything else hidden, so its internals (the engine's glue, the
// window system's pieces) stay its own. On Windows every deliverable carries the library inside
// it, so there is nothing to mark.
#if defined(_WIN32)
#define PLATFORM_API
#else
#define PLATFORM_API __attribute__((visibility("default")))
#endif
