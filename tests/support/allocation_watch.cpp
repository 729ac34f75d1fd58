/*
 * Replaces the global allocation operators and two platform functions so that tests can count
 * requests and make chosen ones fail. Every request first asks Refuses, which consults the calling
 * thread's watch, and then goes on to malloc or to the platform's own function. Blocks from
 * operator new also enter the live and peak byte counts.
 */
#include "tests/support/allocation_watch.h"

#include <dlfcn.h>
#include <malloc.h>
#include <tonvert4/com.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace tonvert::test {
namespace {

bool Refuses(size_t size) {
  AllocationWatch& watch = AllocationWatch::Get();
  // Nothing is counted while the watch is unarmed, because the test stops at IsArmed. The count
  // starts at 0, so a FailAt of 0 refuses the first request.
  return watch.IsArmed && (watch.Count++ == watch.FailAt || size > watch.MaxSize);
}

void* Allocate(size_t size) noexcept {
  // A request for zero bytes still takes one, so that null can only mean failure.
  void* const block = Refuses(size) ? nullptr : std::malloc(std::max<size_t>(size, 1));
  AllocationWatch& watch = AllocationWatch::Get();
  // Adds the block's real size, which Free can ask for again without knowing the request. For null
  // it is 0. The total is signed because a block may be freed on another thread than the one that
  // counted it.
  watch.LiveBytes += static_cast<int64_t>(malloc_usable_size(block));
  watch.PeakBytes = std::max(watch.PeakBytes, watch.LiveBytes);
  return block;
}

void* AllocateOrThrow(size_t size) {
  void* const block = Allocate(size);
  if (!block) throw std::bad_alloc();
  return block;
}

void Free(void* block) noexcept {
  AllocationWatch::Get().LiveBytes -= static_cast<int64_t>(malloc_usable_size(block));
  std::free(block);
}

template <class Function>
Function* PlatformVersionOf(Function&, const char* name) {
  // Looks past this program's own definition to the next one in the search order. Calling the
  // function by name would come straight back here. The unnamed parameter only supplies the type.
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

AllocationWatch& AllocationWatch::Get() {
  // Constant initialisation lets operator new use the watch at any time, even before other globals
  // are constructed.
  thread_local constinit AllocationWatch watch;
  return watch;
}

}  // namespace tonvert::test

using namespace tonvert::test;

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, size_t) noexcept { Free(block); }
void operator delete[](void* block, size_t) noexcept { Free(block); }

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count) {
  static const auto create = PlatformVersionOf(SafeArrayCreateVector, "SafeArrayCreateVector");
  // Null is what the real function returns when memory runs out, so callers take their usual
  // failure path.
  return Refuses(count) ? nullptr : create(type, lowerBound, count);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  static const auto allocate = PlatformVersionOf(SysAllocStringLen, "SysAllocStringLen");
  return Refuses(length) ? nullptr : allocate(text, length);
}
