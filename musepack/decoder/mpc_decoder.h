#pragma once

#include <optional>

#include "core/decoder.h"
#include "musepack/decoder/frame_finder.h"
#include "musepack/decoder/synthesis.h"

namespace tonvert::MPC_DECODER {

// Decodes "MP+" streams of the versions 7, 0x17 and 0xF7 to 16-bit stereo.
//
// A stream ends at its frame count, at the header of another stream, or with DecodeLast. Input is
// then skipped up to the next header, and nothing of one stream affects the next but the bit rate.
class CMpcDecoder final : public Decoder {
 public:
  // `nominalBitrate` is in kbit/s, or 0. It settles the bands of a stream whose header does not.
  // While it is 0, the first header with a profile makes it 128 for the streams after that one.
  explicit CMpcDecoder(int32_t nominalBitrate = 0) : m_NominalBitrate(nominalBitrate) {}

  size_t Decode(ByteView input, DecodedPcm& pcm) override;
  void DecodeLast(ByteView rest, DecodedPcm& pcm) override;
  DecoderInfo Info() const override { return {.Name = "MPEG plus", .Format = m_Format}; }

 private:
  struct Stream {
    explicit Stream(const StreamSetup& setup) : Frames(setup) {}

    FrameFinder Frames;
    SubbandSamples Subbands{};
    SynthesisFilter Filter;
    size_t SkipSamples = MPC::FilterbankDelay;  // at the start of the next frame
  };

  size_t DecodeStreams(StreamInput input, DecodedPcm& pcm);
  size_t StartStream(ByteView input);
  void EndStream(DecodedPcm& pcm);
  void AppendFrame(DecodedPcm& pcm);

  int32_t m_NominalBitrate;
  PcmFormat m_Format = {44100, MPC::ChannelCount};
  std::optional<Stream> m_Stream;
};

}  // namespace tonvert::MPC_DECODER
