#pragma once

#include "core/bytes.h"

namespace tonvert {

// Whether the codebooks of a Vorbis set-up header are of a size worth unpacking. Ten bytes can
// declare millions of entries, and libvorbis would spend gigabytes and minutes on a page of those.
bool FitsCodebookBudget(ByteView setupHeader);

}  // namespace tonvert
