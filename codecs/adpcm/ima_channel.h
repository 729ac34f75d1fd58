// The arithmetic of IMA ADPCM, whatever the packing. A code is a sign bit over a magnitude, whose
// bits weigh a step, half a step, and so on.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "codecs/adpcm/rare_clamp.h"

namespace tonvert {

inline constexpr std::array<int16_t, 89> ImaSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

inline constexpr int ImaNibbleBits = 4;
inline constexpr int ImaNibbleSign = 8;

constexpr int LimitImaIndex(int index) { return std::clamp<int>(index, 0, ImaSteps.size() - 1); }

// How a code of 2 to 5 bits moves the step index.
constexpr int ImaIndexAdjustment(int code, int bits = ImaNibbleBits) {
  // Magnitudes in the lower half move it down by one. These are for the upper half.
  constexpr int8_t Rises[][8] = {{2}, {2, 4}, {2, 4, 6, 8}, {1, 2, 4, 6, 8, 10, 13, 16}};
  const int half = 1 << (bits - 2);
  return code & half ? Rises[bits - 2][code & (half - 1)] : -1;
}

// How a code of 2 to 5 bits moves the predictor.
constexpr int ImaDifference(int step, int code, int bits = ImaNibbleBits) {
  const int sign = 1 << (bits - 1);
  int magnitude = 0;
  for (int bit = sign >> 1; bit != 0; bit >>= 1, step >>= 1) magnitude += code & bit ? step : 0;
  return code & sign ? -(magnitude + step) : magnitude + step;
}

// The 4-bit code for a difference. There is no branch, as each would be a coin toss.
inline int ImaCode(unsigned step, int difference) {
  unsigned code = difference < 0;
  unsigned rest = std::abs(difference);
  for (int bit = 1; bit < ImaNibbleBits; ++bit, step >>= 1) {
    code = code * 2 + (rest >= step);
    rest = std::min(rest, rest - step);  // a step that does not fit wraps around
  }
  return static_cast<int>(code);
}

struct ImaTransition {
  int32_t Difference;
  int32_t NextIndex;
};

// By step index and 4-bit code.
inline constexpr auto ImaTransitions = [] {
  std::array<std::array<ImaTransition, 16>, ImaSteps.size()> table{};
  for (int index = 0; index < std::ssize(table); ++index) {
    for (int code = 0; code < std::ssize(table[index]); ++code) {
      table[index][code] = {ImaDifference(ImaSteps[index], code),
                            LimitImaIndex(index + ImaIndexAdjustment(code))};
    }
  }
  return table;
}();

struct ImaChannel {
  int32_t Predictor = 0;
  int32_t StepIndex = 0;

  // Returns the new sample.
  int16_t Apply(ImaTransition transition) {
    Predictor = RareClampTo16Bits(Predictor + transition.Difference);
    StepIndex = transition.NextIndex;
    return static_cast<int16_t>(Predictor);
  }

  int16_t DecodeNibble(int code) { return Apply(ImaTransitions[StepIndex][code]); }

  // Rounds the difference once, not each of its terms.
  int16_t DecodeNibblePrecise(int code) {
    const int magnitude = ((code & (ImaNibbleSign - 1)) * 2 + 1) * ImaSteps[StepIndex] >> 3;
    return Apply(
        {code & ImaNibbleSign ? -magnitude : magnitude, ImaTransitions[StepIndex][code].NextIndex});
  }

  int16_t DecodeCode(int code, int bits) {
    return Apply({ImaDifference(ImaSteps[StepIndex], code, bits),
                  LimitImaIndex(StepIndex + ImaIndexAdjustment(code, bits))});
  }

  int EncodeNibble(int sample) {
    const int code = ImaCode(ImaSteps[StepIndex], sample - Predictor);
    DecodeNibble(code);
    return code;
  }
};

}  // namespace tonvert
