#pragma once

#include <limits>
#include <span>
#include <vector>

#include "pcm/equiripple_grid.h"

namespace tonvert::PCM_CODEC {

// A point of the grid where the error is thought to peak, in the direction of its sign.
struct Extremum {
  int Index;
  double Sign;
};

// The polynomial whose error at the extrema is the same but for its sign, in barycentric form.
class Approximation {
 public:
  // Turns the signs of the extrema where the deviation would be negative. False when there is no
  // such polynomial.
  bool Fit(std::span<const GridPoint> grid, std::span<Extremum> extrema);

  double Deviation() const { return m_Deviation; }

  double At(double x) const;

  // As At, for an `x` that is known to be no extremum's.
  double Between(double x) const;

 private:
  struct Node {
    double X = 0;
    double Y = 0;
    double Weight = 0;
  };

  double NodeWeight(size_t node) const;

  std::vector<Node> m_Nodes;
  double m_Deviation = std::numeric_limits<double>::max();
};

}  // namespace tonvert::PCM_CODEC
