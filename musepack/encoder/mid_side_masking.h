#pragma once

#include "musepack/encoder/band_masking.h"

namespace tonvert::MPC_ENCODER {

// Mid and side of one block. Their noise ends up in both channels, so their thresholds derive from
// the lower one of left and right; `midSideMode` says how strictly the weaker of the two is kept.
PerChannel<BlockAnalysis> AnalyzeMidSide(const PerChannel<LongSpectrum>& spectra,
                                         const PerChannel<BlockAnalysis>& leftRight,
                                         int midSideMode);

}  // namespace tonvert::MPC_ENCODER
