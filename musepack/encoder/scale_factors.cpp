/*
 * Turns the squared peak of each block and band into a scale factor index, lets blocks of a band
 * share an index where that is cheap, and scales the samples down to match. All blocks are
 * measured first, because sharing compares the indices of a whole band. Normalising comes last, as
 * it needs the shared indices and overwrites the samples that were measured.
 */
#include "musepack/encoder/scale_factors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "musepack/encoder/float_math.h"

namespace tonvert::MPC_ENCODER {
namespace {

// By the steps that a block's index is raised: what that costs, and the block's part of the noise
// factor. No profile pays for more steps than the second table has.
constexpr std::array<int, 12> ScfIncreaseCost = {0, 2, 5, 9, 15, 23, 36, 54, 79, 116, 169, 246};
// Each entry is about 1.441 times the one before. The first is a third, so a band whose three
// blocks keep their own indices gets a factor of 1.
constexpr std::array<float, 10> ScfIncreaseNoise = {
    0.33333334f, 0.48040652f, 0.69237131f, 0.99785912f, 1.4381341f,
    2.0726671f,  2.9871683f,  4.3051658f,  6.2046890f,  8.9423189f};
// The penalty must stay below this, or Combine would accept a lower index. It must also stay below
// 169, the cost of 10 steps, for which ScfIncreaseNoise has no entry.
constexpr int ProhibitiveCost = 255;

constexpr auto InverseScaleFactorTable = [] {
  std::array<float, ScaleFactorCount> inverse{};
  for (int index = 0; index < ScaleFactorCount; ++index) inverse[index] = 1 / ScaleFactorOf(index);
  return inverse;
}();

// One index for all three blocks is tried first, then the first affordable pair of neighbours;
// otherwise nothing changes. For {10, 12, 11} the middle block can give to all at a cost of 5 + 0
// + 2 = 7. With a penalty of 6 only the pair {1, 0} is affordable, which leaves {12, 12, 11}.
ScaleFactorIndices Combine(ScaleFactorIndices indices, int penalty) {
  // A lower index would clip the block.
  const auto cost = [&](int giver, int taker) {
    const int steps = indices[giver] - indices[taker];
    return steps >= 0 && steps < std::ssize(ScfIncreaseCost) ? ScfIncreaseCost[steps]
                                                             : ProhibitiveCost;
  };
  for (int giver = 0; giver < BlockCount; ++giver) {
    if (cost(giver, 0) + cost(giver, 1) + cost(giver, 2) > penalty) continue;
    return {indices[giver], indices[giver], indices[giver]};
  }
  constexpr std::array<std::pair<int, int>, 4> Neighbours = {{{0, 1}, {1, 0}, {1, 2}, {2, 1}}};
  for (const auto& [giver, taker] : Neighbours) {
    if (cost(giver, taker) > penalty) continue;
    indices[taker] = indices[giver];
    break;
  }
  return indices;
}

void MeasureBlock(const SubbandSamples& samples, int block, ScaleFactors& factors) {
  PerBand<float> peak{};
  PerBand<float> energy{};
  for (int time = block * BlockSamples; time < (block + 1) * BlockSamples; ++time) {
    for (int band = 0; band < BandCount; ++band) {
      const float squared = Square(samples[time][band]);
      peak[band] = std::max(peak[band], squared);
      energy[band] += squared;
    }
  }
  factors.BlockEnergy[block] = energy;
  for (int band = 0; band < BandCount; ++band) {
    factors.Index[band][block] = ScfFromEnergy(peak[band]);
  }
}

void NormalizeBlock(SubbandSamples& samples, int block, const ScaleFactors& factors) {
  PerBand<float> gain;
  for (int band = 0; band < BandCount; ++band) {
    gain[band] = InverseScaleFactorTable[factors.Index[band][block]];
  }
  ScaleBands(std::span(samples).subspan(block * BlockSamples, BlockSamples), gain);
}

}  // namespace

void ScaleBands(std::span<PerBand<float>> rows, PerBand<float> gain) {
  for (PerBand<float>& row : rows) {
    for (int band = 0; band < BandCount; ++band) row[band] *= gain[band];
  }
}

// Half the exponent of energy^4 / 32 is 61 + floor(2 log2 energy), limited to the range of indices.
uint8_t ScfFromEnergy(float energy) {
  // The shift drops the mantissa and the lowest exponent bit. An energy of 1 gives 2^-5, whose
  // stored exponent 122 is halved to 61; an energy of 4 gives 65. Zero gives 0, and an overflow to
  // infinity gives 127.
  return static_cast<uint8_t>(std::bit_cast<uint32_t>(Square(Square(energy)) / 32) >> 24);
}

ScaleFactors CalcScaleFactors(SubbandSamples& samples, int combinePenalty) {
  ScaleFactors factors{};
  for (int block = 0; block < BlockCount; ++block) MeasureBlock(samples, block, factors);
  for (int band = 0; band < BandCount; ++band) {
    const ScaleFactorIndices own = factors.Index[band];
    factors.Index[band] = Combine(own, combinePenalty);
    for (int block = 0; block < BlockCount; ++block) {
      // Combine only raises indices, so the difference is not negative. Raising {10, 12, 11} to
      // {12, 12, 12} adds 0.692 + 0.333 + 0.480, a factor of about 1.51.
      factors.BandNoiseFactor[band] += ScfIncreaseNoise[factors.Index[band][block] - own[block]];
    }
  }
  for (int block = 0; block < BlockCount; ++block) NormalizeBlock(samples, block, factors);
  return factors;
}

}  // namespace tonvert::MPC_ENCODER
