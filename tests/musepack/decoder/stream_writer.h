// Writes Musepack streams of every version, with all that our encoder never uses.
#pragma once

#include <random>
#include <vector>

#include "musepack/code_tables.h"
#include "musepack/decoder/coded_frame.h"
#include "musepack/decoder/stream_setup.h"
#include "tests/support/signals.h"

namespace tonvert::test {

using MPC_DECODER::CodedFrame;
using MPC_DECODER::StreamSetup;

class StreamWriter {
 public:
  // Starts with the header.
  explicit StreamWriter(const StreamSetup& setup);

  void PutBits(int count, uint32_t value);

  // A frame with `surplusBits` is that much longer than its syntax.
  void PutFrame(const CodedFrame& frame, int surplusBits = 0);

  // Padded to whole words.
  Bytes Stream() const;

 private:
  void PutCode(const MPC::CodeTable& table, int value);
  void PutBodyVersion7(const CodedFrame& frame);
  void PutBodyVersionF7(const CodedFrame& frame);
  void PutResolution(const CodedFrame& frame, int channel, int band);
  void PutPattern(const CodedFrame& frame, int channel, int band);
  void PutScaleFactors(const CodedFrame& frame, int channel, int band);
  void PutSamples(const CodedFrame& frame, int channel, int band);

  StreamSetup m_Setup;
  const MPC::CodeBook& m_Codes;
  std::vector<bool> m_Bits;
  MPC_DECODER::PerChannelAndBand<int> m_LastIndex{};
  std::minstd_rand m_Random;  // for the choices that do not change the audio
};

// Frames that mix every resolution, stereo mode and scale-factor pattern that the stream allows.
// Noise bands hold the samples that the decoder is to draw.
std::vector<CodedFrame> RandomFrames(const StreamSetup& setup, size_t count);

}  // namespace tonvert::test
