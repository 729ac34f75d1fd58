#pragma once

#include "musepack/encoder/frame_data.h"

namespace tonvert::MPC_ENCODER {

// Splits one channel's frame into subbands, in the units of the input, with the analysis filter of
// ISO/IEC 11172-3. It needs no state: the window's history reaches as far back as the filter does.
SubbandSamples AnalysisFilter(const InputWindow& input);

}  // namespace tonvert::MPC_ENCODER
