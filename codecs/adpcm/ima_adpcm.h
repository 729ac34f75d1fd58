// Chooses the IMA ADPCM adapter for a packing.
#pragma once

#include <memory>

#include "codecs/adpcm/ima_adpcm_params.h"
#include "core/decoder.h"
#include "core/encoder.h"
#include "core/wave_format.h"

namespace tonvert {

// Throws FormatError where the header's sizes, channel count and code width make no block.
std::unique_ptr<Decoder> MakeImaAdpcmDecoder(const WaveFormat& header);

// Throws FormatError for a platform without an encoder, and for a block that no header can state.
std::unique_ptr<Encoder> MakeImaAdpcmEncoder(const ImaAdpcmParams& params);

}  // namespace tonvert
