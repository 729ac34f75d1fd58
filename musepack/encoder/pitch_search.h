#pragma once

#include <span>

namespace tonvert::MPC_ENCODER {

inline constexpr int LongestPeriod = 700;

// The search looks at the neighbours of each period as well.
inline constexpr int CepstrumSize = LongestPeriod + 7;
using Cepstrum = std::span<float, CepstrumSize>;

// Periods in samples, 0 where there is none. Whatever the cepstrum holds, they are not negative and
// at most a peak's width longer than the periods searched.
struct Pitch {
  float Period = 0;
  float HighPeriod = 0;
};

// The search for `highVoices` changes the cepstrum.
Pitch FindPitch(Cepstrum cepstrum, bool highVoices);

}  // namespace tonvert::MPC_ENCODER
