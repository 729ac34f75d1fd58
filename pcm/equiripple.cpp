/*
 * Designs a symmetric FIR filter of even length for the given bands. Approximate alternates
 * Approximation::Fit, which levels the error at the current extrema, with Exchange, which moves
 * them to where that error is larger. Once nothing moves, or the iteration stops early,
 * ComputeTaps turns the polynomial into taps. Throughout, the extrema keep their number, their
 * rising order and their alternating signs.
 */
#include "pcm/equiripple.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "pcm/equiripple_approximation.h"

namespace tonvert::PCM_CODEC {
namespace {

constexpr int MaxIterations = 40;

// Moves the extrema to where the error of an approximation really peaks.
class Exchange {
 public:
  Exchange(std::span<const GridPoint> grid, const Approximation& approximation)
      : m_Grid(grid), m_Approximation(approximation) {}

  // Returns whether any has moved.
  bool Run(std::span<Extremum> extrema) const {
    const Extremum oldFirst = extrema.front();
    const Extremum oldLast = extrema.back();
    const int gridSize = static_cast<int>(m_Grid.size());
    bool moved = false;
    double firstError = 0;
    double lastError = 0;
    int lower = -1;
    for (size_t i = 0; i < extrema.size(); ++i) {
      Extremum& extremum = extrema[i];
      // Both bounds are exclusive and the next extremum has not moved yet, so the indices stay
      // distinct and rising. This also keeps the search off the nodes of the fit, where Between
      // would divide by zero.
      const int upper = i + 1 < extrema.size() ? extrema[i + 1].Index : gridSize;
      // Until something has moved, the whole gap is searched, so convergence is declared only
      // after a full search. After a move another round follows anyway, and a look from the
      // neighbours on is enough.
      const std::optional<Peak> peak = FindNear(extremum, lower, upper, !moved);
      lastError = peak ? peak->Error : m_Approximation.Deviation();
      if (i == 0) firstError = lastError;
      // Needs the old index as well as the new, so it comes before the index is overwritten.
      lower = std::max(extremum.Index, peak ? peak->Index : 0);
      if (peak) extremum.Index = peak->Index;
      moved = moved || peak;
    }

    // A higher peak beyond one end takes the place of the extremum at the other.
    constexpr double Margin = 1.00001;
    // A peak before the first extremum pushes out the last one and so must beat its error. One
    // after the last must beat the first's error and that of `before`. The margin stops rounding
    // alone from swapping equal peaks.
    const std::optional<Peak> before = Scan(0, std::min(oldFirst.Index, extrema.front().Index), +1,
                                            -oldFirst.Sign, Margin * lastError);
    const std::optional<Peak> after =
        Scan(gridSize - 1, std::max(oldLast.Index, extrema.back().Index), -1, -oldLast.Sign,
             Margin * std::max(firstError, before ? before->Error : 0));
    if (after) {
      // Extrema at 0, 5, 9 with signs -, +, - and a peak at 11 become 5, 9, 11 with +, -, +.
      std::shift_left(extrema.begin(), extrema.end(), 1);
      extrema.back() = {after->Index, -oldLast.Sign};
    } else if (before) {
      std::shift_right(extrema.begin(), extrema.end(), 1);
      extrema.front() = {before->Index, -oldFirst.Sign};
    }
    return moved || before || after;
  }

 private:
  struct Peak {
    int Index;
    double Error;
  };

  double ErrorAt(int index, double sign) const {
    const GridPoint& point = m_Grid[index];
    return sign * (m_Approximation.Between(point.X) - point.Desired) * point.Weight;
  }

  // Follows the error from `from` up to but not including `end`, for as long as it rises.
  std::optional<Peak> Climb(int from, int end, int step, double sign, double toBeat) const {
    std::optional<Peak> peak;
    for (int index = from; (end - index) * step > 0; index += step) {
      const double error = ErrorAt(index, sign);
      // Written so that a NaN ends the climb too.
      if (!(error > toBeat)) break;
      peak = {index, error};
      toBeat = error;
    }
    return peak;
  }

  // Climbs from the first point that beats `toBeat`.
  std::optional<Peak> Scan(int from, int end, int step, double sign, double toBeat) const {
    // Finds the first peak, not the highest: errors of 1, 3, 4, 2, 9 with 2 to beat give the 4.
    for (int index = from; (end - index) * step > 0; index += step) {
      if (const std::optional<Peak> peak = Climb(index, end, step, sign, toBeat)) return peak;
    }
    return std::nullopt;
  }

  // A higher peak between `lower` and `upper`: next to the extremum or, if `thorough`, anywhere.
  std::optional<Peak> FindNear(Extremum at, int lower, int upper, bool thorough) const {
    const double toBeat = m_Approximation.Deviation();
    std::optional<Peak> peak = Climb(at.Index + 1, upper, +1, at.Sign, toBeat);
    if (!peak) peak = Climb(at.Index - 1, lower, -1, at.Sign, toBeat);
    if (!peak && thorough) peak = Scan(at.Index - 2, lower, -1, at.Sign, toBeat);
    if (!peak && thorough) peak = Scan(at.Index + 2, upper, +1, at.Sign, toBeat);
    return peak;
  }

  std::span<const GridPoint> m_Grid;
  const Approximation& m_Approximation;
};

std::vector<Extremum> SpreadEvenly(int count, int gridSize) {
  std::vector<Extremum> extrema;
  for (int i = 0; i < count; ++i) {
    // With no more extrema than grid points the steps are at least 1, so no two round to the same
    // index. Three extrema on six points land on 0, 3 and 5.
    const double position = i * (gridSize - 1.0) / std::max(count - 1, 1);
    extrema.push_back({static_cast<int>(position + 0.5), i % 2 == 0 ? -1.0 : 1.0});
  }
  return extrema;
}

DesignStatus Approximate(std::span<const GridPoint> grid, int terms, Approximation& approximation) {
  const int gridSize = static_cast<int>(grid.size());
  // The polynomial's coefficients and the deviation make terms + 1 unknowns, hence as many
  // extrema. An empty grid gives none, and Fit then fails before Exchange asks for the first.
  std::vector<Extremum> extrema = SpreadEvenly(std::min(gridSize, terms + 1), gridSize);
  double previous = -1;
  for (int iteration = 0; iteration < MaxIterations; ++iteration) {
    if (!approximation.Fit(grid, extrema)) return DesignStatus::Singular;
    // In exact arithmetic an exchange does not lower the deviation, so a fall means that rounding
    // has taken over.
    if (approximation.Deviation() < previous) return DesignStatus::DeviationFell;
    previous = approximation.Deviation();
    if (!Exchange(grid, approximation).Run(extrema)) return DesignStatus::Converged;
  }
  return DesignStatus::OutOfIterations;
}

// An inverse cosine transform of the polynomial gives a filter of odd length. Adding each of its
// taps to the next supplies the factor 2 cos(pi f) that the grid left out.
void ComputeTaps(const Approximation& approximation, std::span<double> taps) {
  const size_t terms = taps.size() / 2;
  const double length = static_cast<double>(taps.size() - 1);
  const auto cosine = [&](size_t k) {
    return std::cos(2 * std::numbers::pi * static_cast<double>(k) / length);
  };

  std::vector<double> response(terms);
  // The cosine may fall on an extremum, as at k = 0, where x is 1; hence At and not Between.
  for (size_t k = 0; k < terms; ++k) response[k] = approximation.At(cosine(k));

  double outer = 0;
  for (size_t i = 0; i < terms; ++i) {
    double sum = response[0];
    for (size_t k = 1; k < terms; ++k) sum += 2 * response[k] * cosine((terms - 1 - i) * k);
    const double inner = sum / length;
    // For four taps the inner filter is a, b, a, and the sums give a, a + b, a + b, a.
    taps[i] = taps[taps.size() - 1 - i] = outer + inner;
    outer = inner;
  }
}

}  // namespace

DesignResult DesignEquiripple(std::span<const FilterBand> bands, std::span<double> taps) {
  const int terms = static_cast<int>(taps.size() / 2);
  Approximation approximation;
  const DesignStatus status = Approximate(MakeGrid(bands, terms), terms, approximation);
  ComputeTaps(approximation, taps);
  return {status, approximation.Deviation()};
}

}  // namespace tonvert::PCM_CODEC
