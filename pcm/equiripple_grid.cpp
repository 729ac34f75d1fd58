/*
 * Samples the bands as points for the polynomial fit. MakeGrid derives a spacing from their total
 * width, WarpedBand halves it near the edges, and PointAt restates each target for the polynomial.
 * The points are not sorted, so the bands have to come by rising frequency.
 */
#include "pcm/equiripple_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tonvert::PCM_CODEC {
namespace {

constexpr int PointsPerTerm = 16;
constexpr int FewestPoints = 1000;
constexpr double Nyquist = 0.5;

// A band with its middle squeezed to half: even steps along it are half as long near the edges.
class WarpedBand {
 public:
  WarpedBand(const FilterBand& band, double spacing, double edgeWidth) {
    // The response at the Nyquist frequency is 0 whatever the coefficients are.
    const double from = std::clamp(band.From, 0.0, Nyquist - spacing);
    const double to = std::clamp(band.To, from, Nyquist - spacing);
    const double centre = band.From + (band.To - band.From) / 2;
    // A band that begins near 0 or ends near the Nyquist frequency gets no dense edge there.
    const bool hasLowerEdge = band.From >= edgeWidth;
    const bool hasUpperEdge = band.To <= Nyquist - edgeWidth;
    const double middleFrom = hasLowerEdge ? std::min({band.From + edgeWidth, centre, to}) : from;
    const double middleTo = hasUpperEdge ? std::max(band.To - edgeWidth, centre) : to;

    m_From = from;
    m_LowerEdge = middleFrom - from;
    m_Middle = (middleTo - middleFrom) / 2;
    m_Length = m_LowerEdge + m_Middle + (to - middleTo);
  }

  double Length() const { return m_Length; }

  // Steps count double in the middle. For a band from 0.1 to 0.2 with edges of 0.01, position 0.03
  // gives 0.1 + 0.03 + 0.02 = 0.15.
  double FrequencyAt(double position) const {
    return m_From + position + std::max(std::min(position - m_LowerEdge, m_Middle), 0.0);
  }

 private:
  double m_From;
  double m_LowerEdge;
  double m_Middle;
  double m_Length;
};

GridPoint PointAt(double frequency, const FilterBand& band) {
  const double factor = 2 * std::cos(std::numbers::pi * frequency);
  // Dividing the target and multiplying the weight by the same factor leaves the filter's weighted
  // error unchanged.
  return {std::cos(2 * std::numbers::pi * frequency), band.Desired / factor, band.Weight * factor};
}

}  // namespace

std::vector<GridPoint> MakeGrid(std::span<const FilterBand> bands, int terms) {
  const int size = std::max(PointsPerTerm * terms, FewestPoints);
  double width = 0;
  for (const FilterBand& band : bands) width += band.To - band.From;
  const double spacing = width / size;
  const int pointsPerRipple = size / terms;

  std::vector<GridPoint> grid;
  for (const FilterBand& band : bands) {
    const WarpedBand warped(band, spacing, 1.5 * pointsPerRipple * spacing);
    // A band of no length has 0 steps and still gives one point.
    const int steps = static_cast<int>(std::ceil(2 * warped.Length() / spacing));
    for (int i = 0; i <= steps; ++i) {
      grid.push_back(PointAt(warped.FrequencyAt(warped.Length() * i / std::max(steps, 1)), band));
    }
  }
  return grid;
}

}  // namespace tonvert::PCM_CODEC
