#pragma once

#include "core/encoder.h"
#include "musepack/encoder/frame_writer.h"
#include "musepack/encoder/psychoacoustic_model.h"
#include "musepack/mpc_params.h"

namespace tonvert::MPC_ENCODER {

// Writes one "MP+" stream of version 0xF7 from 44100 Hz stereo. Every quality is accepted.
//
// The stream comes out in pieces of at least 32 KB, so a short one comes from Flush alone.
class CMpcEncoder final : public Encoder {
 public:
  explicit CMpcEncoder(const MpcEncoderParams& params);

  PcmFormat InputFormat() const override { return CdFormat; }
  size_t FrameLength() const override { return FrameSamples; }
  size_t Encode(ByteView pcm, GrowBuffer& output) override;
  AfterFlush Flush(ByteView rest, GrowBuffer& output) override;

 private:
  void EncodeFrame(std::span<const int16_t> pcm);
  void ShiftIn(std::span<const int16_t> pcm);
  CodedFrame CodeFrame();

  QualityProfile m_Profile;
  PsychoacousticModel m_Model;
  FrameWriter m_FrameWriter;
  BitWriter m_Stream;
  PerChannel<InputWindow> m_Input{};
  bool m_HasFrames = false;
  bool m_PreviousSilent = false;
};

}  // namespace tonvert::MPC_ENCODER
