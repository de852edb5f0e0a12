#pragma once
// The signatures of the services the host exports by name. Shared by the plug-ins, which call
// them, and by the stand-in host, which defines them.
extern "C" {
using VuskStrMessageFn = const char* (*)(int group, int number, const char* defaultText);
using VuskNexlexLoadStringFn = const char* (*)();
using VuskNexlexLoadIntFn = int (*)(int kind);
using VuskNexlexLoadDoubleFn = double (*)();
using VuskNexlexSaveIntFn = void (*)(int value);
using VuskReadGlobalFn = const char* (*)(const char* name, char* buffer, int* defined);
using VuskWriteGlobalFn = void (*)(const char* name, const char* value, int* status);
using VuskCommandFn = void (*)(const char* command);
using VuskMacroVdmAddIFn = int (*)(int blockId, int position, const int* value, int count);
using VuskMacroVdmAddTextFn = int (*)(int blockId, int position, const char* text, int count);
using VuskMacroVdmExistsFn = int (*)(int blockId);
using VuskMacroVdmCreateFn = int (*)(int blockId, int one);
using VuskMacroVdmWriteIFn = int (*)(int handle, const int* value, int count);
using VuskMacroVdmWriteWFn = int (*)(int handle, const double* value, int count);
using VuskMacroVdmCloseFn = int (*)(int handle);
using VuskGetStructPtrFn = void* (*)(const char* name);
using VuskGetWndFn = void* (*)(int which);
using VuskGetUnitsFn = double (*)();
// Offered by the test host only: the test fault armed for the coming export call (fault_injection.h).
using WireHostTestFaultFn = const char* (*)();
}

// The argument kind VuskNexlexLoadInt takes when the integer is a data block id.
inline constexpr int kDataBlockIdKind = 29000;
// Byte offset of the host main window in the "DLLVARSXX" record.
inline constexpr int kMainWindowOffset = 8;
