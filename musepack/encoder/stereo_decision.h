#pragma once

#include "musepack/encoder/frame_data.h"

namespace tonvert::MPC_ENCODER {

// In left, right and mid, raises the ratio of every band that is audible or nearly so to `minSmr`
// dB, below the highest band that has this ratio of its own. Holes that open and close are heard.
void ApplySmrFloor(float minSmr, StereoMasking& masking);

// Says which bands take fewer bits as mid and side. In those, mid and side replace left and right,
// in `samples` and in `masking.LeftRight`.
PerBand<bool> DecideMidSide(StereoMasking& masking, PerChannel<SubbandSamples>& samples);

}  // namespace tonvert::MPC_ENCODER
