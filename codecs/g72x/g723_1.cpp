/*
 * Sizes each G.723.1 frame by the low two bits of its first byte and leaves the decoding itself to
 * an AvDecoder.
 */
#include "codecs/g72x/g723_1.h"

#include <algorithm>
#include <array>

namespace tonvert::G723_1_CODEC {
namespace {

constexpr int32_t SampleRate = 8000;

// By type: 6.3 kbit/s, 5.3 kbit/s, silence descriptor, untransmitted.
constexpr std::array<size_t, 4> FrameBytes = {24, 20, 4, 1};

}  // namespace

CG723_1::CG723_1()
    : BlockDecoder({.Name = "G.723.1", .Format = {SampleRate, 1}}, std::ranges::max(FrameBytes)),
      m_Decoder({.Codec = "g723_1", .SampleRate = SampleRate, .Channels = 1}) {}

// A first byte of 0x02 selects entry 2, a block of 4 bytes.
size_t CG723_1::BlockBytes(uint8_t firstByte) const { return FrameBytes[firstByte & 3]; }

}  // namespace tonvert::G723_1_CODEC
