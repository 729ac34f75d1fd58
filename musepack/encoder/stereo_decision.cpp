#include "musepack/encoder/stereo_decision.h"

#include <algorithm>
#include <numbers>

#include "musepack/encoder/float_math.h"

namespace tonvert::MPC_ENCODER {
namespace {

void RaiseToFloor(float floor, PerBand<float>& smr) {
  constexpr float NearlyAudible = 0.1f;
  const auto highest = std::find_if(smr.rbegin(), smr.rend(), [&](float r) { return r >= floor; });
  std::replace_if(
      highest, smr.rend(), [&](float r) { return r > NearlyAudible && r < floor; }, floor);
}

// The bits that a band needs grow with the logarithm of this.
float Demand(const PerChannel<Masking>& pair, int band) {
  return std::max(pair[0].Smr[band], 1.0f) * std::max(pair[1].Smr[band], 1.0f);
}

// Below quality 2 both mid and side are given up where a sound is on one side. That costs no bits,
// but would drop the sound however loud it is. Only MidSideCeiling leaves a ratio this small.
bool IsGivenUp(const PerChannel<Masking>& midSide, int band) {
  return std::max(midSide[0].Smr[band], midSide[1].Smr[band]) < 1e-6f;
}

void RotateToMidSide(int band, PerChannel<SubbandSamples>& samples) {
  constexpr float Gain = std::numbers::sqrt2_v<float> / 2;
  for (int time = 0; time < BandSamples; ++time) {
    const float left = samples[0][time][band];
    const float right = samples[1][time][band];
    samples[0][time][band] = (left + right) * Gain;
    samples[1][time][band] = (left - right) * Gain;
  }
}

}  // namespace

void ApplySmrFloor(float minSmr, StereoMasking& masking) {
  const float floor = FromDecibels(minSmr);
  for (Masking& channel : masking.LeftRight) RaiseToFloor(floor, channel.Smr);
  RaiseToFloor(floor, masking.MidSide[0].Smr);
}

PerBand<bool> DecideMidSide(StereoMasking& masking, PerChannel<SubbandSamples>& samples) {
  PerBand<bool> isMidSide;
  for (int band = 0; band < BandCount; ++band) {
    isMidSide[band] = Demand(masking.LeftRight, band) > Demand(masking.MidSide, band) &&
                      !IsGivenUp(masking.MidSide, band);
    if (!isMidSide[band]) continue;
    RotateToMidSide(band, samples);
    for (int c = 0; c < ChannelCount; ++c) {
      masking.LeftRight[c].Smr[band] = masking.MidSide[c].Smr[band];
      if (band >= ShapedBandCount) continue;
      masking.LeftRight[c].LineThreshold[band] = masking.MidSide[c].LineThreshold[band];
    }
  }
  return isMidSide;
}

}  // namespace tonvert::MPC_ENCODER
