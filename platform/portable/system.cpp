// The process heap and modules.
#include <dlfcn.h>
#include <tonvert4/com.h>
#include <tonvert4/text.h>

#include <cstdlib>

#include "platform/portable/own_file.h"
#include "platform/server/errors.h"

using namespace tonvert;

HANDLE GetProcessHeap() {
  static constexpr char TheOnlyHeap = 0;
  return const_cast<char*>(&TheOnlyHeap);
}

void* HeapAlloc(HANDLE, DWORD flags, SIZE_T size) {
  return flags & HEAP_ZERO_MEMORY ? std::calloc(size, 1) : std::malloc(size);
}

BOOL HeapFree(HANDLE, DWORD, void* block) {
  std::free(block);
  return true;
}

HMODULE LoadLibraryW(LPCWSTR file) {
  if (!file) return nullptr;
  void* module = nullptr;
  Guarded([&] {
    std::filesystem::path path = ToUtf8(file);
    if (!path.has_parent_path()) path = OwnFile().parent_path() / path;
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  });
  return static_cast<HMODULE>(module);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  return module && name ? reinterpret_cast<FARPROC>(dlsym(module, name)) : nullptr;
}

BOOL FreeLibrary(HMODULE module) { return module && dlclose(module) == 0; }
