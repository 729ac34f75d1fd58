#pragma once

#include <memory>

namespace tonvert {

template <auto Free>
struct CallDeleter {
  template <class T>
  void operator()(T* handle) const {
    Free(handle);
  }
};

// Owns a handle of a C library, such as CHandle<FILE, fclose>.
template <class T, auto Free>
using CHandle = std::unique_ptr<T, CallDeleter<Free>>;

}  // namespace tonvert
