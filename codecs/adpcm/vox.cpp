/*
 * Turns 16-bit mono samples into 4-bit codes and back, on a 12-bit scale in between. Decode and
 * Encode both go through DecodeNibble, the one place that moves the predictor and the step index.
 * Nothing here resets these between calls, so input has to arrive in stream order.
 */
#include "codecs/adpcm/vox.h"

#include <algorithm>
#include <array>

#include "codecs/adpcm/ima_channel.h"
#include "core/format_error.h"
#include "core/samples.h"

namespace tonvert {
namespace {

// The scheme is IMA's at 12 bits. So are the steps, but for 1408, which stored streams rely on.
constexpr std::array<int16_t, 49> Steps = {
    16,  17,  19,  21,  23,  25,  28,  31,  34,  37,  41,   45,   50,   55,   60,  66,  73,
    80,  88,  97,  107, 118, 130, 143, 157, 173, 190, 209,  230,  253,  279,  307, 337, 371,
    408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1408, 1552};
constexpr int MaxStepIndex = Steps.size() - 1;

constexpr int ScaleTo16Bits = 16;
// At the upper limit 2048 * 16 = 32768, one more than 16 bits hold, so To16Bits has to saturate
// before its cast.
constexpr int PredictorLimit = 2048;

// Other coders' predictors do not leak, but stored streams were coded with one that does.
constexpr int LeakDivisor = 32;

int16_t To16Bits(int sample) {
  return static_cast<int16_t>(Sample<16>::Saturate(sample * ScaleTo16Bits));
}

}  // namespace

CVox::CVox(int32_t sampleRate) : m_Format(Validated(PcmFormat{sampleRate, 1})) {}

size_t CVox::Decode(ByteView input, DecodedPcm& pcm) {
  int16_t* sample = pcm.Extend16(m_Format, uint64_t{input.size()} * SamplesPerByte).data();
  for (const uint8_t codes : input) {
    *sample++ = To16Bits(DecodeNibble(codes >> 4));
    *sample++ = To16Bits(DecodeNibble(codes & 0xF));
  }
  return input.size();
}

size_t CVox::Encode(ByteView pcm, GrowBuffer& output) {
  const auto samples = AsSamples<int16_t>(pcm);
  const std::span<uint8_t> bytes = output.Extend(samples.size() / SamplesPerByte);
  const int16_t* sample = samples.data();
  for (uint8_t& codes : bytes) {
    const int first = EncodeNibble(*sample++ / ScaleTo16Bits);
    const int second = EncodeNibble(*sample++ / ScaleTo16Bits);
    codes = static_cast<uint8_t>(first << 4 | second);
  }
  // An odd last sample is neither coded nor counted: 5 samples make 2 bytes and return 8, not 10.
  return bytes.size() * SamplesPerByte * sizeof(int16_t);
}

int CVox::DecodeNibble(int code) {
  const int difference = ImaDifference(Steps[m_StepIndex], code);
  // The leak truncates: it takes 10 from 320 and nothing from values below 32. From the initial
  // state, code 7 adds 16 + 8 + 4 + 2 = 30 and then lifts the index to 8, where the step is 34.
  m_Predictor = std::clamp(m_Predictor - m_Predictor / LeakDivisor + difference, -PredictorLimit,
                           PredictorLimit);
  m_StepIndex = std::clamp(m_StepIndex + ImaIndexAdjustment(code), 0, MaxStepIndex);
  return m_Predictor;
}

int CVox::EncodeNibble(int sample) {
  const int code = ImaCode(Steps[m_StepIndex], sample - m_Predictor);
  // Decoding the new code keeps the state in line with what a decoder will have at this point.
  DecodeNibble(code);
  return code;
}

}  // namespace tonvert
