#pragma once

#include "core/decoder.h"
#include "core/encoder.h"

namespace tonvert {

// Dialogic ADPCM: mono 12-bit samples as 4-bit codes, the earlier one in the high nibble. There are
// no blocks; the state runs on through the stream, so an object works in one direction only.
class CVox final : public Decoder, public Encoder {
 public:
  explicit CVox(int32_t sampleRate);

  size_t Decode(ByteView input, DecodedPcm& pcm) override;
  DecoderInfo Info() const override { return {.Name = "Dialogic VOX", .Format = m_Format}; }

  PcmFormat InputFormat() const override { return m_Format; }
  size_t FrameLength() const override { return SamplesPerByte; }
  size_t Encode(ByteView pcm, GrowBuffer& output) override;

 private:
  static constexpr size_t SamplesPerByte = 2;

  // Both work on 12-bit samples.
  int DecodeNibble(int code);
  int EncodeNibble(int sample);

  PcmFormat m_Format;
  int m_Predictor = 0;
  int m_StepIndex = 0;
};

}  // namespace tonvert
