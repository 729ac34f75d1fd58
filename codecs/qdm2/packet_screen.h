#pragma once

#include "core/bytes.h"

namespace tonvert::QDM2_DECODER {

// The library reports a bad packet of this format without its context, and so on stderr. This tells
// whether `packet` is a superblock with the right checksum and with subpackets that the library
// knows. Bad codes inside a subpacket are beyond it: only decoding finds them.
bool IsWellFormed(ByteView packet);

}  // namespace tonvert::QDM2_DECODER
