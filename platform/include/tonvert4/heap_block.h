#pragma once

#include <tonvert4/com.h>

#include <memory>

namespace tonvert {

struct FreeOnProcessHeap {
  void operator()(void* block) const { HeapFree(GetProcessHeap(), 0, block); }
};

// Owns a block of the process heap, which one module may allocate and another free.
template <class T>
using HeapBlock = std::unique_ptr<T, FreeOnProcessHeap>;

// Null when memory runs out.
template <class T>
HeapBlock<T> AllocateHeapBlock(size_t size) {
  return HeapBlock<T>(static_cast<T*>(HeapAlloc(GetProcessHeap(), 0, size)));
}

}  // namespace tonvert
