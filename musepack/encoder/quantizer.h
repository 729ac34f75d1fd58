// Both functions take samples that are normalised by their scale factors, and work on all bands at
// once. What they give for a band whose resolution is not positive means nothing.
#pragma once

#include "musepack/encoder/noise_shaping.h"

namespace tonvert::MPC_ENCODER {

// The noise-to-signal ratio of quantising `samples` times `gain` without a filter, divided by
// `noiseFactor`.
PerBand<float> BandNoiseRatio(const SubbandSamples& samples, const PerBand<float>& gain,
                              const PerBand<int32_t>& resolution,
                              const PerBand<float>& noiseFactor);

// Fills `channel.QuantizedSample` for `channel.Resolution`. Samples out of range are clipped.
void QuantizeSubbands(const SubbandSamples& samples, const NoiseShaping& shaping,
                      CodedChannel& channel);

}  // namespace tonvert::MPC_ENCODER
