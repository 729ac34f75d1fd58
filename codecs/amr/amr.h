// Chooses the AMR adapter for a sample rate. Both functions throw FormatError for a rate that is
// neither band's.
#pragma once

#include <memory>

#include "codecs/amr/amr_params.h"
#include "core/decoder.h"
#include "core/encoder.h"
#include "core/wave_format.h"

namespace tonvert {

// The header's mode only gives the nominal bit rate, as every frame states its own.
std::unique_ptr<Decoder> MakeAmrDecoder(const WaveFormat& header);

// Also refuses what is no speech mode of the band.
std::unique_ptr<Encoder> MakeAmrEncoder(const AmrParams& params);

}  // namespace tonvert
