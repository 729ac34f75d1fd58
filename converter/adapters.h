// Where a CodecType becomes an adapter. Both functions throw FormatError for a type without an
// adapter in this build, and for parameters that the adapter refuses.
#pragma once

#include <tonvert4/formats.h>

#include <memory>

#include "converter/encoder_settings.h"
#include "core/decoder.h"
#include "core/encoder.h"
#include "core/wave_format.h"

namespace tonvert {

std::unique_ptr<Decoder> MakeDecoder(CodecType type, const WaveFormat& header);

// Leaves `settings` as the encoder really codes them, for the output header and the description.
std::unique_ptr<Encoder> MakeEncoder(CodecType type, EncoderSettings& settings);

// For an encoder that settles some of its parameters itself.
template <class Adapter, class Params>
std::unique_ptr<Encoder> MakeAndSettle(Params& params) {
  auto encoder = std::make_unique<Adapter>(params);
  params = encoder->Params();
  return encoder;
}

}  // namespace tonvert
