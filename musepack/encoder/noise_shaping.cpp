#include "musepack/encoder/noise_shaping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

#include "musepack/encoder/float_math.h"

namespace tonvert::MPC_ENCODER {
namespace {

constexpr std::array<int, ShapedBandCount> NsMaxOrder = {6, 5, 4, 3, 2, 2, 2, 2,
                                                         2, 2, 2, 2, 1, 1, 1, 1};

using Lines = std::array<float, BandLines>;
using Autocorrelation = std::array<float, MaxShapingOrder + 1>;

// The phase of each delay at each line of a band.
struct TrigTables {
  TrigTables() {
    for (int delay = 0; delay <= MaxShapingOrder; ++delay) {
      for (int line = 0; line < BandLines; ++line) {
        const double angle = std::numbers::pi * line * delay / BandLines;
        NsResponseCos[delay][line] = static_cast<float>(std::cos(angle));
        NsResponseSin[delay][line] = static_cast<float>(std::sin(angle));
      }
    }
  }

  std::array<Lines, MaxShapingOrder + 1> NsResponseCos;
  std::array<Lines, MaxShapingOrder + 1> NsResponseSin;
};

struct Filter {
  int Order = 0;
  std::array<float, MaxShapingOrder> Coefficients{};
  float Gain = 1;  // how much more noise the band takes with the filter than without
};

float Sum(const Lines& lines) { return std::accumulate(lines.begin(), lines.end(), AlmostZero); }

// The thresholds as the band's samples see them, with a mean of 1. Odd bands are upside down.
Lines ThresholdShape(Lines threshold, int band) {
  if (band % 2 != 0) std::ranges::reverse(threshold);
  const float scale = BandLines / Sum(threshold);
  for (float& line : threshold) line *= scale;
  return threshold;
}

// A predictor that whitens the inverse of the thresholds has their shape.
Autocorrelation AutocorrelationOfInverse(const Lines& shape, int order, const TrigTables& trig) {
  Lines weight;
  for (int line = 0; line < BandLines; ++line) weight[line] = 1 / shape[line];
  Autocorrelation lags{};
  for (int lag = 0; lag <= order; ++lag) {
    lags[lag] =
        std::inner_product(weight.begin(), weight.end(), trig.NsResponseCos[lag].begin(), 0.0f) /
        BandLines;
  }
  return lags;
}

// Raises the predictor's order by one. Fails where rounding has left no stable predictor.
bool LevinsonDurbinStep(const Autocorrelation& lags, Filter& filter, float& error) {
  const auto previous = filter.Coefficients;
  const int order = filter.Order;
  float residual = lags[order + 1];
  for (int i = 0; i < order; ++i) residual -= previous[i] * lags[order - i];
  if (std::abs(residual) >= error) return false;

  const float reflection = residual / error;
  for (int i = 0; i < order; ++i) filter.Coefficients[i] -= reflection * previous[order - 1 - i];
  filter.Coefficients[filter.Order++] = reflection;
  error *= 1 - Square(reflection);
  return true;
}

Lines PowerResponse(const Filter& filter, const TrigTables& trig) {
  Lines power;
  for (int line = 0; line < BandLines; ++line) {
    float re = 1;
    float im = 0;
    for (int i = 0; i < MaxShapingOrder; ++i) {
      re -= filter.Coefficients[i] * trig.NsResponseCos[i + 1][line];
      im -= filter.Coefficients[i] * trig.NsResponseSin[i + 1][line];
    }
    power[line] = Square(re) + Square(im);
  }
  return power;
}

// The factor by which noise of this spectrum can grow before it reaches a threshold.
float Headroom(const Lines& shape, const Lines& noise) {
  Lines room;
  for (int line = 0; line < BandLines; ++line) {
    room[line] = shape[line] / (noise[line] + AlmostZero);
  }
  return std::ranges::min(room);
}

// The factor by which a filter may raise the power of a band's noise. A line that was given up
// seems to hide any amount, but hides none; such a band's noise must stay below its signal.
float MaxNoiseRise(const Lines& threshold, float smr, float noiseFactor) {
  const bool hasGivenUpLine = std::ranges::max(threshold) > MidSideCeiling / 2;
  return hasGivenUpLine ? smr / noiseFactor : std::numeric_limits<float>::infinity();
}

Filter BestFilter(const Lines& shape, float smr, float maxRise, int maxOrder) {
  static const TrigTables trig;
  const Autocorrelation lags = AutocorrelationOfInverse(shape, maxOrder, trig);
  const float flatHeadroom = std::ranges::min(shape);
  Filter best;
  Filter filter;
  float error = lags[0];
  while (filter.Order < maxOrder && LevinsonDurbinStep(lags, filter, error)) {
    const Lines response = PowerResponse(filter, trig);
    const float noise = Sum(response);
    filter.Gain = Headroom(shape, response) * BandLines / (noise * flatHeadroom);
    const float rise = filter.Gain * noise / BandLines;
    if (filter.Gain > best.Gain && smr > noise && rise < maxRise) best = filter;
  }
  return best;
}

}  // namespace

NoiseShaping DesignNoiseShaping(const Masking& masking, ScaleFactors& factors) {
  NoiseShaping shaping;
  for (int band = 0; band < ShapedBandCount; ++band) {
    const ScaleFactorIndices& index = factors.Index[band];
    const float smr = masking.Smr[band];
    if (index[0] != index[1] || index[1] != index[2] || smr < 1) continue;
    const Lines& threshold = masking.LineThreshold[band];
    const float maxRise = MaxNoiseRise(threshold, smr, factors.BandNoiseFactor[band]);
    const Filter filter =
        BestFilter(ThresholdShape(threshold, band), smr, maxRise, NsMaxOrder[band]);
    shaping.Order[band] = static_cast<uint8_t>(filter.Order);
    for (int i = 0; i < filter.Order; ++i) shaping.Coefficients[i][band] = filter.Coefficients[i];
    factors.BandNoiseFactor[band] *= filter.Gain;
  }
  return shaping;
}

}  // namespace tonvert::MPC_ENCODER
