#pragma once

#include "musepack/decoder/coded_frame.h"
#include "musepack/decoder/stream_setup.h"
#include "musepack/decoder/synthesis.h"

namespace tonvert::MPC_DECODER {

// Scales a frame's samples to the units of the output, and turns every stereo mode into left and
// right. Only the bands up to the stream's maximum are written.
void Dequantise(const StreamSetup& setup, const CodedFrame& frame, SubbandSamples& samples);

}  // namespace tonvert::MPC_DECODER
