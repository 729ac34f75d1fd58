#pragma once

#include <memory>
#include <vector>

#include "pcm/dither_noise.h"
#include "pcm/stage.h"

namespace tonvert::PCM_CODEC {

// Any other value stands for Gauss.
enum class NoiseType : int32_t { Triangle = 1, Gauss, Uniform, Colored };

// The requantiser: changes the depth of integer PCM, with optional dither and noise shaping.
class CDither {
 public:
  // These two act from the next block. Noise is shaped only where the depth falls.
  void SetEnabled(bool enabled) { m_Enabled = enabled; }
  void SetNoiseShapingEnabled(bool enabled) { m_NoiseShapingEnabled = enabled; }

  // These two act from the next Prepare. A shaping type other than 1 or 2 keeps the filter in use.
  void SetType(NoiseType type) { m_Type = type; }
  void SetNoiseShapingType(int32_t type) { m_NoiseShapingType = type; }

  // Starts the noise from its beginning, and the shaping from silence.
  void Prepare(const PcmFormat& input, int outBits);

  // The result is valid until the next call.
  ByteView Process(ByteView input);

 private:
  using ErrorHistory = std::array<double, 9>;  // newest first

  // What the noise depends on.
  struct NoiseKind {
    NoiseType Type = NoiseType::Triangle;
    int32_t SampleRate = 0;
    bool operator==(const NoiseKind&) const = default;
  };

  void CreateNoise(size_t length);
  std::span<const double> NextNoise(size_t frames);
  void Requantize(ByteView input, std::span<const double> noise, uint8_t* output);
  void ShapeNoise(std::span<double> values, std::span<const double> noise);

  bool m_Enabled = false;
  bool m_NoiseShapingEnabled = false;
  NoiseType m_Type = NoiseType::Triangle;
  int32_t m_NoiseShapingType = 1;

  PcmFormat m_Input = CdFormat;
  int m_OutBits = 8;
  size_t m_ShapingFilter = 0;
  PerChannel<ErrorHistory> m_Errors{};

  // One period of noise. It is made only as far as it is used, so short streams do not pay for it.
  NoiseKind m_NoiseKind;
  std::unique_ptr<DITHERNG::RandomNumber> m_Generator;
  std::vector<double> m_Noise;
  size_t m_NoisePosition = 0;

  GrowBuffer m_Values;
  GrowBuffer m_Output;
};

}  // namespace tonvert::PCM_CODEC
