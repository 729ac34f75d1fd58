#pragma once

#include <tonvert4/formats.h>

#include "converter/encoder_settings.h"
#include "core/wave_format.h"

namespace tonvert {

// The header of the chunks that an encoder with these settings writes. Several of its byte rates
// and block sizes are not what the audio has, but hosts and stored files rely on them.
//
// It is safe for any settings. A layer II header's byte rate is measured, and starts at 0.
WaveFormat BuildOutputHeader(CodecType type, const EncoderSettings& settings);

}  // namespace tonvert
