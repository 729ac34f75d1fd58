/*
 * Asks the kernel to back the whole 2 MiB stretches inside a block with large pages.
 */
#include "core/large_pages.h"

#include <memory>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace tonvert {

void PreferLargePages([[maybe_unused]] void* block, [[maybe_unused]] size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr size_t LargePage = 2 << 20;
  // Moves block up to a boundary and shrinks size to match; null if no large page fits.
  if (std::align(LargePage, LargePage, block, size)) {
    madvise(block, size - size % LargePage, MADV_HUGEPAGE);
  }
#endif
}

}  // namespace tonvert
