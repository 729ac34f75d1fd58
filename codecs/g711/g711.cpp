#include "codecs/g711/g711.h"

#include <algorithm>
#include <bit>

#include "core/cpu.h"
#include "core/format_error.h"
#include "core/samples.h"

namespace tonvert {
namespace {

// A code is a sign, a segment of three bits and a step of four.
constexpr int SignBit = 0x80;
constexpr int StepBits = 4;

constexpr int ALawToggledBits = 0x55;
constexpr int MuLawBias = 0x84;

constexpr int SegmentOf(int code) { return (code >> StepBits) & 7; }
constexpr int StepOf(int code) { return code & 0xF; }

// Segment and step are a float's exponent and the top of its mantissa, so a conversion finds both
// without a search, and in vector registers. Segment 0 starts at 2^firstOctave.
int SegmentAndStep(int magnitude, int firstOctave) {
  constexpr int MantissaBits = 23;
  constexpr int ExponentBias = 127;
  const auto bits = std::bit_cast<int32_t>(static_cast<float>(magnitude));
  return (bits >> (MantissaBits - StepBits)) - ((ExponentBias + firstOctave) << StepBits);
}

template <class Law>
void EncodeSamples(std::span<const int16_t> samples, uint8_t* codes) {
  std::ranges::transform(samples, codes, [](int16_t sample) { return Law::EncodeSample(sample); });
}

template <class Law>
void DecodeSamples(ByteView codes, int16_t* samples) {
  std::ranges::transform(codes, samples, [](uint8_t code) { return Law::DecodeSample(code); });
}

}  // namespace

uint8_t ALaw::EncodeSample(int16_t sample) {
  const int magnitude = (sample < 0 ? ~sample : sample) >> 4;
  // The first segment is linear, with the step size of the second.
  const int code = magnitude < 16 ? magnitude : SegmentAndStep(magnitude, 3);
  return static_cast<uint8_t>((code | (sample < 0 ? 0 : SignBit)) ^ ALawToggledBits);
}

int16_t ALaw::DecodeSample(uint8_t code) {
  const int bits = code ^ ALawToggledBits;
  const int middleOfStep = (StepOf(bits) << 4) + 8;
  const int segment = SegmentOf(bits);
  const int magnitude = segment == 0 ? middleOfStep : ((middleOfStep + 0x100) << segment) >> 1;
  return static_cast<int16_t>(bits & SignBit ? magnitude : -magnitude);
}

uint8_t MuLaw::EncodeSample(int16_t sample) {
  const int magnitude = std::min((sample < 0 ? -sample : sample) + MuLawBias, Sample<16>::Max);
  return static_cast<uint8_t>(~(SegmentAndStep(magnitude, 7) | (sample < 0 ? SignBit : 0)));
}

int16_t MuLaw::DecodeSample(uint8_t code) {
  const int bits = ~code;
  const int magnitude = (((StepOf(bits) << 3) + MuLawBias) << SegmentOf(bits)) - MuLawBias;
  return static_cast<int16_t>(bits & SignBit ? -magnitude : magnitude);
}

template <class Law>
G711Codec<Law>::G711Codec(const PcmFormat& format) : m_Format(Validated(format)) {}

template <class Law>
size_t G711Codec<Law>::Decode(ByteView input, DecodedPcm& pcm) {
  const std::span<int16_t> samples = pcm.Extend16(m_Format, input.size() / m_Format.Channels);
  RunVectorized<DecodeSamples<Law>>(input.first(samples.size()), samples.data());
  return samples.size();
}

template <class Law>
size_t G711Codec<Law>::Encode(ByteView pcm, GrowBuffer& output) {
  const auto samples = AsSamples<int16_t>(pcm);
  RunVectorized<EncodeSamples<Law>>(samples, output.Extend(samples.size()).data());
  return samples.size_bytes();
}

template class G711Codec<ALaw>;
template class G711Codec<MuLaw>;

}  // namespace tonvert
