// The process heap, modules and the registry.
#pragma once

#include <tonvert4/portable/types.h>

inline constexpr DWORD HEAP_ZERO_MEMORY = 0x8;

STDAPI_(HANDLE) GetProcessHeap();
STDAPI_(void*) HeapAlloc(HANDLE heap, DWORD flags, SIZE_T size);
STDAPI_(BOOL) HeapFree(HANDLE heap, DWORD flags, void* block);

using HMODULE = struct ModuleHandle*;
using FARPROC = intptr_t (*)();

// A file name without a folder is looked for beside this library.
STDAPI_(HMODULE) LoadLibraryW(LPCWSTR file);
STDAPI_(FARPROC) GetProcAddress(HMODULE module, const char* name);
STDAPI_(BOOL) FreeLibrary(HMODULE module);

using LSTATUS = LONG;
inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
inline constexpr LSTATUS ERROR_OUTOFMEMORY = 14;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
inline constexpr LSTATUS ERROR_MORE_DATA = 234;
inline constexpr LSTATUS ERROR_REGISTRY_IO_FAILED = 1016;

using HKEY = struct KeyHandle*;
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(intptr_t{INT32_MIN}))

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD RRF_RT_REG_SZ = 0x2;

// The registry holds texts under HKEY_CLASSES_ROOT. It is the file $TONVERT_REGISTRY, or else
// tonvert4/registry under $XDG_CONFIG_HOME. A null name is a key's default value; sizes are bytes.
STDAPI_(LSTATUS)
RegSetKeyValueW(HKEY root, LPCWSTR key, LPCWSTR name, DWORD type, const void* text, DWORD size);
STDAPI_(LSTATUS)
RegGetValueW(HKEY root, LPCWSTR key, LPCWSTR name, DWORD flags, DWORD* type, void* text,
             DWORD* size);
STDAPI_(LSTATUS) RegDeleteTreeW(HKEY root, LPCWSTR key);
