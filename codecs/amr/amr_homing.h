// Homing frames put a narrow-band coder back into its first state (3GPP TS 26.073). The wide-band
// libraries see to this themselves; the narrow-band one does not.
#pragma once

#include <span>

#include "core/bytes.h"

namespace tonvert::AMRACELPNW_CODEC {

// Every sample of the encoder's homing frame has this value.
inline constexpr int16_t HomingSample = 0x0008;

bool IsEncoderHomingFrame(std::span<const int16_t> samples);

// Both take a whole storage frame. The second looks no further than the end of the first subframe.
bool IsDecoderHomingFrame(ByteView frame);
bool StartsLikeDecoderHomingFrame(ByteView frame);

}  // namespace tonvert::AMRACELPNW_CODEC
