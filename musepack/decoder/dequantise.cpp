#include "musepack/decoder/dequantise.h"

#include <cmath>
#include <numbers>

#include "core/cpu.h"

namespace tonvert::MPC_DECODER {
namespace {

using namespace MPC;

// Mid and side of version 0xF7 are 3 dB above their share of a channel: two scale-factor steps.
constexpr int MidSideSteps = 2;
constexpr float IntensityGain = 0.8408964f;  // 2^(-1/4)

constexpr int FirstTableIndex = MinScaleFactorIndex - MidSideSteps;
using ScaleFactorTable = std::array<float, ScaleFactorCount - FirstTableIndex>;

constexpr ScaleFactorTable VersionF7ScaleFactors = [] {
  ScaleFactorTable table{};
  int index = FirstTableIndex;
  for (float& entry : table) entry = ScaleFactorOf(index++);
  return table;
}();

// These fall as the index rises, and index 1 has the value 1.
constexpr ScaleFactorTable Version7ScaleFactors = [] {
  ScaleFactorTable table{};
  double value = 1.2005080577484075 / 0.2317818180600893;
  for (float& entry : table) {
    entry = static_cast<float>(value);
    value *= 0.8329806647658268;
  }
  return table;
}();

// The size of one step of a resolution. It is 0 without samples, which silences stale ones.
float StepOf(int resolution) {
  constexpr float NoiseStep = 111.285965f;
  if (resolution > 0) return 32768 / (static_cast<float>(QuantizerOffset[resolution]) + 0.5f);
  return resolution == NoiseResolution ? NoiseStep : 0;
}

// What one level of a coded channel adds to the two output channels. A pair of these is all there
// is to dequantising a block, in every stereo mode.
struct Gains {
  float ToLeft = 0;
  float ToRight = 0;
};
using StereoMix = PerChannel<Gains>;

Gains PanGains(int position, float level) {
  constexpr int Positions = 1 << PanBits;
  const double angle = position * std::numbers::pi / Positions;
  const double left = position == Positions / 2 ? 0 : std::cos(angle);
  return {level * static_cast<float>(left), level * static_cast<float>(std::sin(angle))};
}

// One block of one band.
struct Block {
  const ScaleFactorTable& Table;
  const CodedFrame& Frame;
  int Band;
  int Index;

  int MidSide() const { return Frame.MidSide[Band]; }
  bool Rebuilds(int channel) const { return IsRebuilt(Frame.Resolution[channel][Band]); }
  float Step(int channel) const { return StepOf(Frame.Resolution[channel][Band]); }

  float ScaleFactor(int channel, int stepsDown = 0) const {
    return Table[Frame.ScaleFactors[channel][Band][Index] - stepsDown - FirstTableIndex];
  }
  float Level(int channel, int stepsDown = 0) const {
    return ScaleFactor(channel, stepsDown) * Step(channel);
  }
};

StereoMix LeftRight(float left, float right) { return {{{left, 0}, {0, right}}}; }
StereoMix MidSide(float mid, float side) { return {{{mid, mid}, {side, -side}}}; }

// Both channels come from the left one's samples, each with its own scale factors.
StereoMix FromLeft(const Block& block, float leftGain, float rightGain) {
  const float right = block.ScaleFactor(Right) * block.Step(Left);
  return {{{block.Level(Left) * leftGain, right * rightGain}, {}}};
}

StereoMix DequantiseVersion7(const Block& block) {
  if (block.MidSide() == 0) return LeftRight(block.Level(Left), block.Level(Right));
  if (block.Rebuilds(Right)) return {PanGains(block.MidSide(), block.Level(Left)), {}};
  if (block.Rebuilds(Left)) {
    const Gains pan = PanGains(block.MidSide(), block.Level(Right));
    return {{{}, {pan.ToRight, pan.ToLeft}}};
  }
  return MidSide(block.Level(Left), block.Level(Right));
}

StereoMix DequantiseVersionF7(const Block& block) {
  if (block.Rebuilds(Right)) return FromLeft(block, 1, block.MidSide() == 0 ? 1 : -1);
  if (block.MidSide() == 0) return LeftRight(block.Level(Left), block.Level(Right));
  return MidSide(block.Level(Left, MidSideSteps), block.Level(Right, MidSideSteps));
}

StereoMix ApplyIntensityStereo(const Block& block) {
  return FromLeft(block, IntensityGain, IntensityGain);
}

StereoMix MixOf(const StreamSetup& setup, const Block& block) {
  if (block.Band >= setup.IsStartBand) return ApplyIntensityStereo(block);
  return setup.IsVersionF7() ? DequantiseVersionF7(block) : DequantiseVersion7(block);
}

void ApplyMix(StereoMix mix, const int32_t* left, const int32_t* right, float* samples) {
  for (int i = 0; i < BlockSamples; ++i) {
    const auto first = static_cast<float>(left[i]);
    const auto second = static_cast<float>(right[i]);
    samples[ChannelCount * i + Left] = first * mix[Left].ToLeft + second * mix[Right].ToLeft;
    samples[ChannelCount * i + Right] = first * mix[Left].ToRight + second * mix[Right].ToRight;
  }
}

void DequantiseBands(const StreamSetup* setup, const CodedFrame* frame, SubbandSamples* samples) {
  const auto& table = setup->IsVersionF7() ? VersionF7ScaleFactors : Version7ScaleFactors;
  for (int band = 0; band <= setup->MaxBand; ++band) {
    for (int block = 0; block < BlockCount; ++block) {
      const int first = block * BlockSamples;
      ApplyMix(MixOf(*setup, {table, *frame, band, block}), &frame->Samples[Left][band][first],
               &frame->Samples[Right][band][first], &(*samples)[band][ChannelCount * first]);
    }
  }
}

}  // namespace

void Dequantise(const StreamSetup& setup, const CodedFrame& frame, SubbandSamples& samples) {
  RunVectorized<DequantiseBands>(&setup, &frame, &samples);
}

}  // namespace tonvert::MPC_DECODER
