// All that rests on third-party libraries, and so is missing from a build without them.
#pragma once

#include "converter/adapters.h"
#include "pcm/high_quality_resampler.h"

namespace tonvert {

// As MakeDecoder and MakeEncoder, which pass on the types that are not our own code.
std::unique_ptr<Decoder> MakeLibraryDecoder(CodecType type, const WaveFormat& header);
std::unique_ptr<Encoder> MakeLibraryEncoder(CodecType type, EncoderSettings& settings);

// Null in a build without the libraries.
PCM_CODEC::ResamplerFactory HighQualityResamplerFactory();

}  // namespace tonvert
