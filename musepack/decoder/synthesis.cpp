#include "musepack/decoder/synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "core/cpu.h"
#include "core/samples.h"

namespace tonvert::MPC_DECODER {
namespace {

using namespace MPC;

// The factors of a transform of `size` points start at index size / 2.
using DctFactors = std::array<float, BandCount>;

DctFactors MakeDctFactors() {
  DctFactors factors{};
  for (int half = 1; half < BandCount; half *= 2) {
    for (int k = 0; k < half; ++k) {
      const double angle = (2 * k + 1) * std::numbers::pi / (4 * half);
      factors[half + k] = static_cast<float>(0.5 / std::cos(angle));
    }
  }
  return factors;
}

// In place, x[n] = the sum of x[k] * cos(n * (2k + 1) * pi / (2 * Size)), by Lee's recursion. It
// must unfold into straight code, so that the loop around it is vectorised.
template <size_t Size>
[[gnu::always_inline]] inline void Dct(std::array<float, Size>& x, const DctFactors& factors) {
  if constexpr (Size > 1) {
    constexpr size_t Half = Size / 2;
    std::array<float, Half> even;
    std::array<float, Half> odd;
#pragma GCC unroll 16
    for (size_t k = 0; k < Half; ++k) {
      even[k] = x[k] + x[Size - 1 - k];
      odd[k] = (x[k] - x[Size - 1 - k]) * factors[Half + k];
    }
    Dct(even, factors);
    Dct(odd, factors);
#pragma GCC unroll 16
    for (size_t n = 0; n < Half; ++n) {
      x[2 * n] = even[n];
      x[2 * n + 1] = n + 1 < Half ? odd[n] + odd[n + 1] : odd[n];
    }
  }
}

// Where the standard's V[i] is among the values of the transform. V[16] is always 0.
struct VSource {
  int Row;
  float Sign;
};

constexpr VSource SourceOfV(int i) {
  if (i == 16) return {0, 0};
  return i < 16 ? VSource{16 + i, 1} : VSource{i < 48 ? 48 - i : i - 48, -1};
}

// Sample j of a slot takes V[j] from slots of even age, and V[32 + j] from those of odd age.
constexpr VSource SourceOfTap(int j, int age) { return SourceOfV(j + BandCount * (age % 2)); }

// By sample and age, with the sign of the source.
constexpr auto Window = [] {
  std::array<std::array<float, WindowTaps / BandCount>, BandCount> window{};
  for (int tap = 0; tap < WindowTaps; ++tap) {
    const int j = tap % BandCount;
    const int age = tap / BandCount;
    window[j][age] = SynthesisWindowAt(tap) * SourceOfTap(j, age).Sign;
  }
  return window;
}();

int16_t RoundTo16(float sum) {
  const float raised = sum + 0.5f;
  const auto truncated = static_cast<int32_t>(raised);
  const int32_t floor = truncated - (static_cast<float>(truncated) > raised ? 1 : 0);
  return static_cast<int16_t>(Sample<16>::Saturate(floor));
}

}  // namespace

void SynthesisFilter::Synthesize(const SubbandSamples& samples, FramePcm& pcm) {
  Run(this, &samples, &pcm);
}

void SynthesisFilter::SynthesizeAccelerated(const SubbandSamples& samples, FramePcm& pcm) {
  RunWithAvx2<Run>(this, &samples, &pcm);
}

void SynthesisFilter::Run(SynthesisFilter* filter, const SubbandSamples* samples, FramePcm* pcm) {
  filter->ComputeNewV(*samples);
  filter->ApplyWindow(*pcm);
}

void SynthesisFilter::ComputeNewV(const SubbandSamples& __restrict samples) {
  static const DctFactors Factors = MakeDctFactors();
  for (auto& row : m_VBuffer) std::memcpy(&row[0], &row[RowLength], HistoryLength * sizeof(float));
  for (int i = 0; i < RowLength; ++i) {
    std::array<float, BandCount> slot;
#pragma GCC unroll 32
    for (int band = 0; band < BandCount; ++band) slot[band] = samples[band][i];
    Dct(slot, Factors);
#pragma GCC unroll 32
    for (int row = 0; row < BandCount; ++row) m_VBuffer[row][HistoryLength + i] = slot[row];
  }
}

void SynthesisFilter::ApplyWindow(FramePcm& pcm) const {
  std::array<std::array<int16_t, RowLength>, BandCount> rows;
  for (int j = 0; j < BandCount; ++j) {
    const std::array sources = {&m_VBuffer[SourceOfTap(j, 0).Row][HistoryLength],
                                &m_VBuffer[SourceOfTap(j, 1).Row][HistoryLength]};
    std::array<float, RowLength> sums;
    for (int i = 0; i < RowLength; ++i) {
      float sum = 0;
#pragma GCC unroll 16
      for (int age = 0; age < WindowSlots; ++age) {
        sum += Window[j][age] * sources[age % 2][i - age * ChannelCount];
      }
      sums[i] = sum;
    }
    std::ranges::transform(sums, rows[j].begin(), [](float sum) { return RoundTo16(sum); });
  }
  for (int slot = 0; slot < BandSamples; ++slot) {
    for (int j = 0; j < BandCount; ++j) {
      std::memcpy(&pcm[(slot * BandCount + j) * ChannelCount], &rows[j][slot * ChannelCount],
                  ChannelCount * sizeof(int16_t));
    }
  }
}

}  // namespace tonvert::MPC_DECODER
