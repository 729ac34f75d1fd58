#pragma once

#include "musepack/decoder/bit_reader.h"
#include "musepack/decoder/code_lookup.h"
#include "musepack/decoder/coded_frame.h"
#include "musepack/decoder/noise_generator.h"
#include "musepack/decoder/stream_setup.h"

namespace tonvert::MPC_DECODER {

enum class FrameState {
  Sound,
  BadSamples,  // the wrong length, but the scale factors may well be right
  Bad,
};

// Reads the frame bodies of one stream. Any bits are safe to try.
class FrameReader {
 public:
  explicit FrameReader(const StreamSetup& setup);

  // Reads a body that should end at the position `end`. Later frames are not affected until Keep.
  FrameState ReadFrame(BitReader& bits, int64_t end);

  // Lets the next frame go on from the scale factors and the noise of the one just read.
  void Keep();

  const CodedFrame& Frame() const { return m_Frame; }

 private:
  // Both fail, and read no samples, where the side information is invalid or passes `end`.
  bool ReadFrameVersion7(BitReader& bits, int64_t end);
  bool ReadFrameVersionF7(BitReader& bits, int64_t end);

  // Both read up to the samples, and fail for a resolution that the version does not have.
  bool ReadSideInfoVersion7(BitReader& bits);
  bool ReadSideInfoVersionF7(BitReader& bits);

  void ReadResolution(BitReader& bits, int channel, int band);
  bool ResolutionsAreFrom(int lowest) const;
  bool IsCoded(int band) const;
  int ReadMidSideVersion7(BitReader& bits, int band) const;
  bool HasScaleFactorsVersion7(int channel, int band) const;
  void ReadScaleFactors(BitReader& bits, int channel, int band, int pattern);
  void ReadSamples(BitReader& bits, int channel, int band);

  StreamSetup m_Setup;
  const CodeLookups& m_Codes;
  int m_BandCount = 0;  // of the frame being read
  CodedFrame m_Frame;
  NoiseGenerator m_NoiseState;
  PerChannelAndBand<ScaleFactorIndices> m_KeptScaleFactors{};
  NoiseGenerator m_KeptNoiseState;
};

}  // namespace tonvert::MPC_DECODER
