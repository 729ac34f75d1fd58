#include "musepack/encoder/pitch_search.h"

#include <array>

#include "core/cpu.h"
#include "musepack/encoder/float_math.h"

namespace tonvert::MPC_ENCODER {
namespace {

// The shape of the peak that a voice leaves in the cepstrum.
constexpr std::array<float, 9> PitchTemplate = {-0.10670809f, -0.061989877f, 0.18006206f,
                                                0.49549553f,  0.64201254f,   0.49549553f,
                                                0.18006206f,  -0.061989877f, -0.10670809f};
constexpr int TemplateReach = PitchTemplate.size() / 2;
constexpr int FirstCorrelation = 11;
constexpr float MinCorrelation = 0.85f;
constexpr int CentroidReach = 3;

// How well the cepstrum around each period fits the template, from 0 to 1.
using Correlation = std::array<float, CepstrumSize - TemplateReach>;

struct Search {
  int Shortest;
  int Longest;
  int Fallback;  // examined where no peak stands out
};

constexpr Search VoiceSearch = {50, LongestPeriod, 50};
constexpr Search DoubledSearch = {26, 100, 13};
constexpr float MinVoiceStrength = 0.015f;
constexpr float MinHighVoiceStrength = 0.1f;

struct Peak {
  float Strength;
  float Centroid;
};

Correlation Correlate(Cepstrum cepstrum) {
  Correlation correlation{};
  for (int centre = FirstCorrelation; centre < std::ssize(correlation); ++centre) {
    float energy = 0;
    float match = 0;
    for (int i = 0; i < std::ssize(PitchTemplate); ++i) {
      const float value = cepstrum[centre - TemplateReach + i];
      energy += Square(value);
      match += PitchTemplate[i] * value;
    }
    correlation[centre] = Square(match) / (energy + AlmostZero);
  }
  return correlation;
}

bool IsSummit(const Correlation& correlation, int at) {
  return correlation[at - 2] <= correlation[at - 1] && correlation[at - 1] <= correlation[at] &&
         correlation[at + 2] <= correlation[at + 1] && correlation[at + 1] <= correlation[at];
}

float Centroid(Cepstrum cepstrum, int at) {
  float sum = 0;
  float moment = 0;
  for (int i = -CentroidReach; i <= CentroidReach; ++i) {
    sum += cepstrum[at + i];
    moment += static_cast<float>(i) * cepstrum[at + i];
  }
  return sum != 0 ? static_cast<float>(at) + moment / sum : 0.0f;
}

Peak FindPeak(Cepstrum cepstrum, const Correlation& correlation, const Search& search) {
  const auto strength = [&](int at) { return correlation[at] * Square(cepstrum[at]); };
  int peak = search.Fallback;
  float best = 0;
  for (int at = search.Longest; at >= search.Shortest; --at) {
    if (correlation[at] > MinCorrelation && strength(at) > best && cepstrum[at] > 0 &&
        IsSummit(correlation, at)) {
      best = strength(at);
      peak = at;
    }
  }
  // Values of both signs can put the centroid anywhere.
  const float centroid = Centroid(cepstrum, peak);
  if (!(centroid > 0 && centroid <= static_cast<float>(search.Longest + CentroidReach))) return {};
  return {strength(peak - 1) + strength(peak) + strength(peak + 1), centroid};
}

// A short period is hard to tell from the spectrum's envelope. It is looked for at twice its
// length, where its own peak is added to that of its repetition.
void AddAtDoublePeriod(std::span<float> values) {
  for (int i = DoubledSearch.Longest / 2 + 1; i >= DoubledSearch.Shortest / 2 - 1; --i) {
    values[2 * i] += 0.5f * values[i];
    values[2 * i + 1] += 0.5f * (values[i] + values[i + 1]);
  }
}

}  // namespace

Pitch FindPitch(Cepstrum cepstrum, bool highVoices) {
  Correlation correlation = RunVectorized<Correlate>(cepstrum);
  Pitch pitch;
  const Peak peak = FindPeak(cepstrum, correlation, VoiceSearch);
  if (peak.Strength > MinVoiceStrength) pitch.Period = peak.Centroid;
  if (!highVoices) return pitch;

  AddAtDoublePeriod(cepstrum);
  AddAtDoublePeriod(correlation);
  const Peak doubled = FindPeak(cepstrum, correlation, DoubledSearch);
  if (doubled.Strength >= MinHighVoiceStrength) pitch.HighPeriod = doubled.Centroid / 2;
  return pitch;
}

}  // namespace tonvert::MPC_ENCODER
