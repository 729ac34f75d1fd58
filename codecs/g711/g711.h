// ITU-T G.711: one code byte for each 16-bit sample, with no state between samples.
#pragma once

#include <string_view>

#include "core/decoder.h"
#include "core/encoder.h"

namespace tonvert {

struct ALaw {
  static constexpr std::string_view Name = "A-law";
  static uint8_t EncodeSample(int16_t sample);
  static int16_t DecodeSample(uint8_t code);
};

struct MuLaw {
  static constexpr std::string_view Name = "u-law";
  static uint8_t EncodeSample(int16_t sample);
  static int16_t DecodeSample(uint8_t code);
};

template <class Law>
class G711Codec final : public Decoder, public Encoder {
 public:
  // `format` is that of the 16-bit side.
  explicit G711Codec(const PcmFormat& format);

  size_t Decode(ByteView input, DecodedPcm& pcm) override;
  DecoderInfo Info() const override { return {.Name = Law::Name, .Format = m_Format}; }

  PcmFormat InputFormat() const override { return m_Format; }
  size_t Encode(ByteView pcm, GrowBuffer& output) override;

 private:
  PcmFormat m_Format;
};

using CAlaw = G711Codec<ALaw>;
using CUlaw = G711Codec<MuLaw>;

}  // namespace tonvert
