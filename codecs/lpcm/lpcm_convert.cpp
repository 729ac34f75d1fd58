/*
 * Moves PCM bytes between their stored order and WAVE's without doing arithmetic on sample values.
 * The constructor settles the path: DVD LPCM above 16 bits goes group by group through UnpackGroup
 * and PackGroup, everything else through ConvertFrames. Decode and Encode size their output from
 * the same per-group byte counts, and keep nothing from one call to the next.
 */
#include "codecs/lpcm/lpcm_convert.h"

#include <algorithm>
#include <array>

#include "core/cpu.h"
#include "core/format_error.h"
#include "core/samples.h"

namespace tonvert {
namespace {

enum class Direction { Decode, Encode };

struct ChannelOrder {
  uint32_t Mask;
  // Indexed by stored channel. For mask 0x3F, stored channel 3 goes to WAVE position 4, and the
  // last one, the LFE channel, to position 3.
  std::array<uint8_t, 8> WavePositions;
};

// The layouts whose channels big-endian PCM does not store in WAVE order.
constexpr std::array<ChannelOrder, 3> BigEndianOrders = {{{0x3F, {0, 1, 2, 4, 5, 3}},
                                                          {0x637, {0, 1, 2, 3, 5, 6, 4}},
                                                          {0x63F, {0, 1, 2, 4, 6, 7, 5, 3}}}};

std::span<const uint8_t> BigEndianPositions(const PcmFormat& format) {
  const auto order = std::ranges::find(BigEndianOrders, format.ChannelMask, &ChannelOrder::Mask);
  // A mask that names more or fewer speakers than there are channels cannot be mapped, so the
  // channels then keep their order.
  if (order == BigEndianOrders.end() || CountSpeakers(order->Mask) != format.Channels) return {};
  return std::span(order->WavePositions).first(format.Channels);
}

template <size_t Bytes>
void ReverseSamples(ByteView from, uint8_t* __restrict to) {
  // Needs a whole number of samples, and buffers that do not overlap. With one byte to a sample
  // this is a plain copy.
  for (size_t at = 0; at < from.size(); at += Bytes) {
    for (size_t i = 0; i < Bytes; ++i) to[at + i] = from[at + Bytes - 1 - i];
  }
}

// Whole frames between big-endian and WAVE samples.
template <Direction Way>
void ConvertFrames(int bits, std::span<const uint8_t> wavePositions, ByteView from, uint8_t* to) {
  WithSampleType(bits, [&]<class Type>(Type) {
    // Without reordering, frame boundaries do not matter, so the whole run is reversed in one
    // call.
    if (wavePositions.empty()) return RunVectorized<ReverseSamples<Type::Bytes>>(from, to);
    ForEachBlock(from, wavePositions.size() * Type::Bytes, [&](ByteView frame) {
      for (size_t stored = 0; stored < wavePositions.size(); ++stored) {
        // Decoding scatters stored channels to their WAVE positions and encoding gathers them from
        // there, so one table serves both ways.
        const size_t source = Way == Direction::Decode ? stored : wavePositions[stored];
        const size_t target = Way == Direction::Decode ? wavePositions[stored] : stored;
        ReverseSamples<Type::Bytes>(frame.subspan(source * Type::Bytes, Type::Bytes),
                                    to + target * Type::Bytes);
      }
      to += frame.size();
    });
  });
}

// A DVD group has the upper 16 bits of each of its samples, big-endian, and then their remaining
// bits in the same order: a byte each, or a nibble each with the high one first.
constexpr size_t FramesPerGroup = 2;
constexpr int NibbleDepth = 20;
constexpr size_t UpperBytes = sizeof(uint16_t);

void UnpackGroup(ByteView group, size_t samples, int bits, uint8_t* pcm) {
  // The low parts start behind the upper halves of all samples: at byte 8 for a stereo group,
  // which has four samples.
  const uint8_t* lower = &group[samples * UpperBytes];
  for (size_t i = 0; i < samples; ++i, pcm += Sample<24>::Bytes) {
    // A 20-bit sample fills the top of its 24 bits. A low byte of 0xAB gives 0xA0 to the even
    // sample and 0xB0 to the odd one.
    pcm[0] = bits == NibbleDepth ? lower[i / 2] << (i % 2 * 4) & 0xF0 : lower[i];
    StoreLe<uint16_t>(pcm + 1, LoadBe<uint16_t>(&group[i * UpperBytes]));
  }
}

void PackGroup(ByteView pcm, size_t samples, int bits, uint8_t* group) {
  uint8_t* lower = group + samples * UpperBytes;
  for (size_t i = 0; i < samples; ++i) {
    const uint8_t* sample = &pcm[i * Sample<24>::Bytes];
    StoreBe<uint16_t>(group + i * UpperBytes, LoadLe<uint16_t>(sample + 1));
    if (bits != NibbleDepth) {
      lower[i] = sample[0];
    } else {
      // The even sample writes the whole byte, clearing what the buffer held, and only then can
      // the odd one be merged in. Two frames always make an even number of samples, so no byte
      // stays half filled.
      lower[i / 2] = i % 2 == 0 ? sample[0] & 0xF0 : lower[i / 2] | sample[0] >> 4;
    }
  }
}

}  // namespace

CLpcmConvert::CLpcmConvert(const LpcmParams& params)
    : m_Type(params.Type),
      m_StoredBits(params.Format.BitsPerSample),
      m_Format(params.Format.Normalized()) {
  if (m_Type == CodecType::Lpcm) {
    RequireFormat(m_StoredBits == 16 || m_StoredBits == NibbleDepth || m_StoredBits == 24);
    // From here m_Format describes the PCM side, while m_StoredBits keeps the stored depth that
    // the packing and the byte counts need.
    if (IsGrouped()) m_Format.BitsPerSample = 24;
  } else {
    m_WavePositions = BigEndianPositions(m_Format);
  }
  RequireFormat(m_Format.IsValid() && !m_Format.IsFloat);
}

DecoderInfo CLpcmConvert::Info() const {
  // Counts stored bits, not PCM bits: 20-bit stereo at 48000 Hz gives 1920000 bit/s.
  return {.Name = m_Type == CodecType::Lpcm ? "LPCM" : "PCM big-endian",
          .Format = m_Format,
          .Bitrate = static_cast<double>(m_Format.SampleRate) * m_Format.Channels * m_StoredBits};
}

size_t CLpcmConvert::FrameLength() const { return IsGrouped() ? FramesPerGroup : 1; }

size_t CLpcmConvert::Decode(ByteView input, DecodedPcm& pcm) {
  // An incomplete group at the end is neither converted nor counted as consumed.
  const size_t groups = input.size() / StoredBytesPerGroup();
  input = input.first(groups * StoredBytesPerGroup());
  uint8_t* to = pcm.BufferFor(m_Format).Extend(uint64_t{groups} * PcmBytesPerGroup()).data();
  if (IsGrouped()) {
    return ForEachBlock(input, StoredBytesPerGroup(), [&](ByteView group) {
      // For 20-bit stereo this turns 10 stored bytes into 12 bytes of PCM.
      UnpackGroup(group, FramesPerGroup * m_Format.Channels, m_StoredBits, to);
      to += PcmBytesPerGroup();
    });
  }
  ConvertFrames<Direction::Decode>(m_StoredBits, m_WavePositions, input, to);
  return input.size();
}

size_t CLpcmConvert::Encode(ByteView pcm, GrowBuffer& output) {
  uint8_t* to = output.Extend(pcm.size() / PcmBytesPerGroup() * StoredBytesPerGroup()).data();
  if (IsGrouped()) {
    return ForEachBlock(pcm, PcmBytesPerGroup(), [&](ByteView frames) {
      PackGroup(frames, FramesPerGroup * m_Format.Channels, m_StoredBits, to);
      to += StoredBytesPerGroup();
    });
  }
  ConvertFrames<Direction::Encode>(m_StoredBits, m_WavePositions, pcm, to);
  return pcm.size();
}

}  // namespace tonvert
