#include "codecs/mlp/mlp_decoder.h"

namespace tonvert::MLP_DECODER {
namespace {

// An access unit starts with a check nibble, its length in 16-bit words and a time. One that a
// decoder can start from has a major sync behind them.
constexpr size_t UnitHeaderSize = 4;
constexpr uint32_t MajorSync = 0xF8726FBB;

size_t UnitSize(ByteView unit) { return (LoadBe<uint16_t>(unit.data()) & 0xFFFu) * 2; }

}  // namespace

DecoderInfo CMlpDecoder::Info() const {
  return {.Name = "Meredian Lossless", .Format = m_Decoder.Format().Normalized()};
}

size_t CMlpDecoder::Step(ByteView input, bool isLast, DecodedPcm& pcm) {
  if (input.size() < UnitHeaderSize + (m_InSync ? 0 : sizeof MajorSync)) return NeedMoreInput;
  if (!m_InSync && LoadBe<uint32_t>(&input[UnitHeaderSize]) != MajorSync) return 1;

  const size_t size = UnitSize(input);
  if (input.size() < size && !isLast) return NeedMoreInput;
  m_InSync = input.size() >= size && m_Decoder.Decode(input.first(size), pcm);
  return m_InSync ? size : 1;
}

}  // namespace tonvert::MLP_DECODER
