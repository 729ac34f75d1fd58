#pragma once

#include <memory>
#include <new>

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

// Passes on what a C library has just created. Null means that memory ran out.
template <class T>
T* Allocated(T* handle) {
  if (!handle) throw std::bad_alloc();
  return handle;
}

}  // namespace tonvert
