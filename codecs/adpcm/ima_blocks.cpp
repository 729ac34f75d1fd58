#include "codecs/adpcm/ima_blocks.h"

#include <algorithm>

#include "core/format_error.h"
#include "core/samples.h"

namespace tonvert {
namespace {

// A layout says where a block keeps each channel's header and its pairs of codes. The earlier code
// of a pair is in the low nibble.

// One packet for each channel: a header of two bytes, then its codes.
template <size_t ChannelCount>
struct QtLayout {
  static constexpr size_t Channels = ChannelCount;
  static constexpr size_t HeaderFrames = 0;
  static constexpr size_t HeaderBytes = 2;
  static constexpr int IndexMask = 0x7F;  // the predictor has the header's other nine bits

  static constexpr size_t HeaderAt(size_t channel) {
    return channel * ImaAdpcmParams::QuickTimePacketBytes;
  }
  static constexpr size_t PairAt(size_t channel, size_t pair) {
    return HeaderAt(channel) + HeaderBytes + pair;
  }
  static constexpr size_t FramesIn(size_t bytes) {
    return 2 * (bytes - std::min(bytes, PairAt(Channels - 1, 0)));
  }

  static ImaChannel ReadHeader(const uint8_t* header) {
    const int word = LoadBe<int16_t>(header);
    return {word & ~IndexMask, LimitImaIndex(word & IndexMask)};
  }
  static void WriteHeader(uint8_t* header, const ImaChannel& channel) {
    const int rounded = Sample<16>::Saturate(channel.Predictor + (IndexMask + 1) / 2) & ~IndexMask;
    StoreBe<int16_t>(header, static_cast<int16_t>(rounded | channel.StepIndex));
  }
};

// The channels take turns with one word each: first their headers, then their codes.
template <size_t ChannelCount>
struct WaveLayout {
  static constexpr size_t Channels = ChannelCount;
  static constexpr size_t HeaderFrames = 1;  // the header's predictor is the first sample
  static constexpr size_t WordBytes = ImaAdpcmParams::WaveHeaderBytesPerChannel;
  static constexpr size_t GroupBytes = WordBytes * Channels;

  static constexpr size_t HeaderAt(size_t channel) { return channel * WordBytes; }
  static constexpr size_t PairAt(size_t channel, size_t pair) {
    return (1 + pair / WordBytes) * GroupBytes + channel * WordBytes + pair % WordBytes;
  }
  static constexpr size_t FramesIn(size_t bytes) {
    if (bytes < GroupBytes) return 0;
    const size_t rest = bytes % GroupBytes;
    const size_t restOfLastChannel = rest - std::min(rest, GroupBytes - WordBytes);
    return HeaderFrames + 2 * ((bytes / GroupBytes - 1) * WordBytes + restOfLastChannel);
  }

  static ImaChannel ReadHeader(const uint8_t* header) {
    return {LoadLe<int16_t>(header), LimitImaIndex(LoadLe<int8_t>(header + 2))};
  }
  static void WriteHeader(uint8_t* header, const ImaChannel& channel) {
    StoreLe<int16_t>(header, static_cast<int16_t>(channel.Predictor));
    StoreLe<uint16_t>(header + 2, static_cast<uint16_t>(channel.StepIndex));
  }
};

template <class Work>
auto WithLayout(const ImaAdpcmParams& params, Work work) {
  if (params.Platform == ImaPlatform::QuickTime) {
    return params.Channels == 1 ? work(QtLayout<1>{}) : work(QtLayout<2>{});
  }
  return params.Channels == 1 ? work(WaveLayout<1>{}) : work(WaveLayout<2>{});
}

// The frames for which `bytes` from the start of a block hold every channel's code.
size_t FramesIn(const ImaAdpcmParams& params, size_t bytes) {
  return WithLayout(params, [&](auto layout) { return layout.FramesIn(bytes); });
}

// Each sample waits for the one before it, so both loops run the channels side by side, with their
// states in registers.

template <class Layout>
void DecodeFrames(const uint8_t* block, std::span<int16_t> samples) {
  std::array<ImaChannel, Layout::Channels> channels;
  int16_t* sample = samples.data();
  for (size_t c = 0; c < Layout::Channels; ++c) {
    channels[c] = Layout::ReadHeader(block + Layout::HeaderAt(c));
    if (Layout::HeaderFrames) *sample++ = static_cast<int16_t>(channels[c].Predictor);
  }
  const size_t codes = samples.size() / Layout::Channels - Layout::HeaderFrames;
  for (size_t i = 0; i < codes; ++i) {
    for (size_t c = 0; c < Layout::Channels; ++c) {
      *sample++ = channels[c].DecodeNibble(block[Layout::PairAt(c, i / 2)] >> (i % 2 * 4) & 0xF);
    }
  }
}

template <class Layout>
void EncodeFrames(std::span<const int16_t> samples, ImaChannel* running, uint8_t* block) {
  std::array<ImaChannel, Layout::Channels> channels;
  const int16_t* sample = samples.data();
  for (size_t c = 0; c < Layout::Channels; ++c) {
    channels[c] = running[c];
    if (Layout::HeaderFrames) channels[c].Predictor = *sample++;
    Layout::WriteHeader(block + Layout::HeaderAt(c), channels[c]);
  }
  const size_t pairs = (samples.size() / Layout::Channels - Layout::HeaderFrames) / 2;
  for (size_t i = 0; i < pairs; ++i) {
    std::array<int, Layout::Channels> earlier;
    for (size_t c = 0; c < Layout::Channels; ++c) earlier[c] = channels[c].EncodeNibble(*sample++);
    for (size_t c = 0; c < Layout::Channels; ++c) {
      const int later = channels[c].EncodeNibble(*sample++);
      block[Layout::PairAt(c, i)] = static_cast<uint8_t>(later << 4 | earlier[c]);
    }
  }
  std::ranges::copy(channels, running);
}

}  // namespace

CImaAdpcm::CImaAdpcm(const ImaAdpcmParams& params, size_t usedFrames)
    : BlockDecoder({.Name = ImaAdpcmParams::Name, .Format = Validated(params).Format()},
                   static_cast<size_t>(params.BlockAlign())),
      BlockEncoder(params.Format(), FramesIn(params, static_cast<size_t>(params.BlockAlign()))),
      m_Params(params),
      m_UsedFrames(usedFrames != 0 ? usedFrames : FrameLength()) {
  RequireFormat(m_UsedFrames <= FrameLength());
}

void CImaAdpcm::DecodeBlock(ByteView block, DecodedPcm& pcm) {
  const size_t frames = std::min(FramesIn(m_Params, block.size()), m_UsedFrames);
  if (frames == 0) return;
  const std::span<int16_t> samples = Extend(pcm, frames);
  WithLayout(m_Params, [&]<class Layout>(Layout) { DecodeFrames<Layout>(block.data(), samples); });
}

void CImaAdpcm::EncodeBlock(std::span<const int16_t> samples, GrowBuffer& output) {
  uint8_t* block = output.Extend(m_Params.BlockAlign()).data();
  WithLayout(m_Params, [&]<class Layout>(Layout) {
    EncodeFrames<Layout>(samples, m_Channels.data(), block);
  });
}

}  // namespace tonvert
