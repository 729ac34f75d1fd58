#pragma once

#include <cstddef>

namespace tonvert {

// For a new block that is about to be filled. Faulting megabytes in page by page costs several
// times as much as converting them, so this asks for large pages where the system takes such hints.
void PreferLargePages(void* block, size_t size);

}  // namespace tonvert
