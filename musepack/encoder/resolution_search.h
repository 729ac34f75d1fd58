#pragma once

#include "musepack/encoder/scale_factors.h"

namespace tonvert::MPC_ENCODER {

// Gives each band the lowest resolution whose noise is masked, and then the largest scale factors
// at which it still is; `samples` follow those. A band that is steady and whose ratio is below its
// number times `noiseSubstitution` may be left to the decoder's noise instead.
PerBand<int32_t> SearchResolution(const PerBand<float>& smr, float noiseSubstitution,
                                  SubbandSamples& samples, ScaleFactors& factors);

}  // namespace tonvert::MPC_ENCODER
