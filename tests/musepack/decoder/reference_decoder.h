// The audio of Musepack frames, computed slowly and straight from the formulas.
#pragma once

#include <span>

#include "musepack/decoder/coded_frame.h"
#include "musepack/decoder/stream_setup.h"
#include "tests/support/signals.h"

namespace tonvert::test {

// The subband samples of one instant, by channel and band.
using Slot = MPC_DECODER::PerChannelAndBand<double>;

Samples ReferenceSynthesis(std::span<const Slot> slots);

// 1152 sample frames for each frame, less the filter's delay.
Samples ReferenceDecode(const MPC_DECODER::StreamSetup& setup,
                        std::span<const MPC_DECODER::CodedFrame> frames);

}  // namespace tonvert::test
