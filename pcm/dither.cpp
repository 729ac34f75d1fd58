/*
 * Changes the depth of integer PCM block by block. Process sizes its blocks by what NextNoise
 * hands out, and Requantize reads each one as doubles, rounds it with or without noise shaping and
 * stores it. The noise position and the error histories last from call to call until Prepare
 * resets them, so cutting a stream between other frames does not change the result.
 */
#include "pcm/dither.h"

#include <cmath>

#include "core/cpu.h"
#include "pcm/channel_samples.h"

namespace tonvert::PCM_CODEC {
namespace {

constexpr size_t NoisePeriod = 32768;
constexpr Tile NoNoise{};

// Weights for a channel's last nine errors, newest first. Shaping type 1 takes the first row and
// type 2 the second.
constexpr std::array<double, 9> ShapingFilters[] = {
    {2.412, -3.37, 3.937, -4.174, 3.353, -2.205, 1.281, -0.569, 0.0847},
    {0.14406479065657, -0.57757701897693, 1.26274452380826, -1.91943925162854, 2.19234882985939,
     -1.91943925162854, 1.26274452380826, -0.57757701897693, 0.14406479065657},
};

// How samples become fractions of full scale, and those the samples of another depth.
struct Scales {
  // Input brings the samples into [-1, 1): it is 1 / 32768 for 16 bits and 1 / 2^31 for 24. Noise
  // makes a generator value of 1 worth half an output step.
  Scales(int inBits, int outBits)
      : Input(1 / (FullScale(inBits) + 1)),
        Steps(static_cast<double>((int64_t{1} << (outBits - 1)) - 1)),
        Step(StepSize(outBits)),
        Noise(0.5 / Steps) {}

  // Clamps first, so that the cast cannot overflow, then rounds halves away from zero. A fraction
  // of 0.5 at 8 bits is 63.5 steps and gives 64; at 32 bits the extreme of 2147483647.5 still
  // truncates into an int32_t.
  double ToOutput(double fraction) const {
    const double steps = std::min(std::max(fraction, -1.0), 1.0) * Steps;
    return static_cast<int32_t>(steps + std::copysign(0.5, steps)) * Step;
  }

  double Input;
  double Steps;
  double Step;
  double Noise;
};

// All channels of a sample frame get the same noise.
template <class Count>
void RoundWithNoise(double* __restrict values, Count channels, std::span<const double> noise,
                    Scales scales) {
  for (size_t frame = 0; frame < noise.size(); ++frame) {
    for (size_t channel = 0; channel < channels; ++channel) {
      double& value = values[frame * channels + channel];
      value = scales.ToOutput(value * scales.Input + noise[frame] * scales.Noise);
    }
  }
}

std::unique_ptr<DITHERNG::RandomNumber> MakeGenerator(NoiseType type, int32_t sampleRate) {
  using namespace DITHERNG;
  if (type == NoiseType::Triangle) return std::make_unique<TriangleRandom>();
  if (type == NoiseType::Uniform) return std::make_unique<UniformRandom>();
  if (type == NoiseType::Colored) return std::make_unique<ColoredRandom>(sampleRate);
  return std::make_unique<GaussRandom>();
}

}  // namespace

void CDither::Prepare(const PcmFormat& input, int outBits) {
  m_Input = input;
  m_OutBits = outBits;
  m_Errors = {};
  if (m_NoiseShapingType == 1 || m_NoiseShapingType == 2) m_ShapingFilter = m_NoiseShapingType - 1;

  // The rate counts only for coloured noise, so with another type a change from 44100 to 48000 Hz
  // keeps the noise already made.
  const NoiseKind kind = {m_Type, m_Type == NoiseType::Colored ? input.SampleRate : 0};
  // The generator stands just past the last value of m_Noise, so the two must be reset together.
  if (std::exchange(m_NoiseKind, kind) != kind) {
    m_Generator.reset();
    m_Noise.clear();
  }
  m_NoisePosition = 0;
}

ByteView CDither::Process(ByteView input) {
  const size_t frames = CountFrames(m_Input, input);
  const PcmFormat outFormat = {.Channels = m_Input.Channels, .BitsPerSample = m_OutBits};
  m_Output.Clear();
  uint8_t* const output = ExtendFrames(m_Output, outFormat, frames).data();
  for (size_t done = 0; done < frames;) {
    const std::span<const double> noise = NextNoise(std::min(frames - done, TileFrames));
    Requantize(FramesOf(m_Input, input, done, noise.size()), noise,
               output + done * outFormat.FrameBytes());
    // Moves by the noise received, which may be less than was asked for but is never empty, as
    // m_NoisePosition stays below NoisePeriod.
    done += noise.size();
  }
  return m_Output.View();
}

void CDither::CreateNoise(size_t length) {
  if (!m_Generator) m_Generator = MakeGenerator(m_NoiseKind.Type, m_NoiseKind.SampleRate);
  m_Noise.reserve(NoisePeriod);
  while (m_Noise.size() < length) m_Noise.push_back(m_Generator->Next());
}

// The noise for up to `frames` sample frames: fewer at the end of its period.
std::span<const double> CDither::NextNoise(size_t frames) {
  const size_t first = m_NoisePosition;
  const size_t count = std::min(frames, NoisePeriod - first);
  // Moves on even with the dither off. If it is turned on later, CreateNoise first makes up the
  // values passed over, and the noise is the same as if it had been on throughout.
  m_NoisePosition = (first + count) % NoisePeriod;
  if (!m_Enabled) return std::span(NoNoise).first(count);
  CreateNoise(first + count);
  return std::span(m_Noise).subspan(first, count);
}

void CDither::Requantize(ByteView input, std::span<const double> noise, uint8_t* output) {
  m_Values.Clear();
  const std::span values = m_Values.Extend<double>(noise.size() * m_Input.Channels);

  // The samples stay interleaved, so they are read and written as one long channel.
  ReadChannel({.Channels = 1, .BitsPerSample = m_Input.BitsPerSample}, input.data(), 0, values);
  if (m_NoiseShapingEnabled && m_Input.BitsPerSample > m_OutBits) {
    ShapeNoise(values, noise);
  } else {
    WithChannelCount(m_Input.Channels, [&]<class Count>(Count channels) {
      RunVectorized<RoundWithNoise<Count>>(values.data(), channels, noise,
                                           Scales(m_Input.BitsPerSample, m_OutBits));
    });
  }
  WriteChannel({.Channels = 1, .BitsPerSample = m_OutBits}, values, 0, output);
}

void CDither::ShapeNoise(std::span<double> values, std::span<const double> noise) {
  const Scales scales(m_Input.BitsPerSample, m_OutBits);
  const auto& filter = ShapingFilters[m_ShapingFilter];
  const double levels = 1 << m_OutBits;
  const double level = 1 / levels;

  auto value = values.begin();
  for (const double frameNoise : noise) {
    for (ErrorHistory& errors : std::span(m_Errors).first(m_Input.Channels)) {
      double feedback = 0;
      for (size_t i = 0; i < errors.size(); ++i) feedback += filter[i] * errors[i];
      const double shaped = *value * scales.Input + feedback;
      const double dithered = shaped + frameNoise * scales.Noise;

      // Starts at the oldest, so that each error is copied before it is overwritten. The feedback
      // has to be summed before this.
      for (size_t i = errors.size() - 1; i > 0; --i) errors[i] = errors[i - 1];
      errors[0] = shaped - static_cast<int32_t>(dithered * levels) * level;
      *value++ = scales.ToOutput(dithered);
    }
  }
}

}  // namespace tonvert::PCM_CODEC
