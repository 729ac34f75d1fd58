#pragma once

#include <dlfcn.h>

#include <filesystem>

namespace tonvert {

// The full path of the shared library that the caller is linked into.
inline std::filesystem::path OwnFile() {
  Dl_info info{};
  dladdr(reinterpret_cast<void*>(&OwnFile), &info);
  return std::filesystem::absolute(info.dli_fname).lexically_normal();
}

}  // namespace tonvert
