#include "codecs/ac3/ac3_encoder.h"

#include <algorithm>
#include <vector>

#include "codecs/ac3/ac3_frame.h"
#include "core/format_error.h"

namespace tonvert::AC3_ENCODER {
namespace {

using enum Speaker;

constexpr int MostChannels = 6;

// In kbit/s for each channel. With less, a busy frame's exponents alone do not fit, and the library
// drops the frame. Coupling has more such overhead.
constexpr int32_t LeastBitrate = 16;
constexpr int32_t LeastBitrateForCoupling = 20;

// The full-bandwidth speakers of the coding modes. The first five stand in, by their number of
// channels, for other layouts. A surround pair is the same to the format at the back or the sides.
constexpr std::array CodingModes = {MaskOf(FC),
                                    MaskOf(FL, FR),
                                    MaskOf(FL, FR, FC),
                                    MaskOf(FL, FR, BL, BR),
                                    MaskOf(FL, FR, FC, BL, BR),
                                    MaskOf(FL, FR, BC),
                                    MaskOf(FL, FR, FC, BC),
                                    MaskOf(FL, FR, SL, SR),
                                    MaskOf(FL, FR, FC, SL, SR)};

uint32_t CodedMask(int channels, uint32_t mask) {
  if (channels == 1) return mask;
  const bool hasLfe = HasSpeaker(mask, LFE) || channels == MostChannels;
  uint32_t speakers = mask & ~MaskOf(LFE);
  if (std::ranges::count(CodingModes, speakers) == 0) {
    speakers = CodingModes[channels - (hasLfe ? 1 : 0) - 1];
  }
  if (!hasLfe) return speakers;

  // The library has no 2/2 mode with LFE. With a centre added, every speaker keeps its channel.
  const bool hasSurroundPair = HasSpeaker(speakers, BL) || HasSpeaker(speakers, SL);
  return speakers | MaskOf(LFE) | (hasSurroundPair ? MaskOf(FC) : 0);
}

Ac3EncoderParams Settle(Ac3EncoderParams params) {
  RequireFormat(params.Channels >= 1 && params.Channels <= MostChannels);
  RequireFormat(std::ranges::count(Ac3Bitrates, params.Bitrate) != 0);
  const uint32_t mask = NormalizeChannelMask(params.Channels, params.ChannelMask) & AllSpeakers;
  params.ChannelMask = CodedMask(params.Channels, mask);
  params.Channels = CountSpeakers(params.ChannelMask);
  params.Bitrate = *std::ranges::lower_bound(
      Ac3Bitrates, std::max(params.Bitrate, LeastBitrate * params.Channels));
  return params;
}

// Left to itself, the library chooses the bandwidth by the bit rate.
std::array<AvOption, 2> OptionsOf(const Ac3EncoderParams& params) {
  const bool mayCouple = params.Bitrate / params.Channels >= LeastBitrateForCoupling;
  return {{{"b", std::to_string(params.Bitrate) + "k"},
           {"channel_coupling", mayCouple ? "auto" : "0"}}};
}

}  // namespace

CAc3Encoder::CAc3Encoder(const Ac3EncoderParams& params)
    : m_Params(Settle(params)),
      m_Encoder("ac3_fixed", AvSampleType::Int32,
                {m_Params.SampleRate, m_Params.Channels, 16, m_Params.ChannelMask},
                OptionsOf(m_Params)) {}

size_t CAc3Encoder::Encode(ByteView pcm, GrowBuffer& output) {
  return m_Encoder.Encode(pcm, [&](ByteView frame) {
    output.Append(frame);
    m_HoldsSamples = true;
  });
}

// The last 256 samples of a frame are completed by the next, so the stream ends on a silent one.
AfterFlush CAc3Encoder::Flush(ByteView /*rest*/, GrowBuffer& output) {
  if (m_HoldsSamples) {
    Encode(std::vector<uint8_t>(FrameLength() * InputFormat().FrameBytes()), output);
    m_HoldsSamples = false;
  }
  return AfterFlush::StreamGoesOn;
}

}  // namespace tonvert::AC3_ENCODER
