/*
 * Fits a polynomial that misses the targets at all extrema by the same weighted amount, and
 * evaluates it by barycentric interpolation. Fit has to come first, as At and Between read the
 * nodes it stores.
 */
#include "pcm/equiripple_approximation.h"

#include <algorithm>
#include <cmath>

namespace tonvert::PCM_CODEC {

bool Approximation::Fit(std::span<const GridPoint> grid, std::span<Extremum> extrema) {
  m_Nodes.resize(extrema.size());
  // NodeWeight reads the X of all nodes, so these must be complete before the first weight.
  for (size_t i = 0; i < extrema.size(); ++i) m_Nodes[i].X = grid[extrema[i].Index].X;

  double numerator = 0;
  double denominator = 0;
  for (size_t i = 0; i < extrema.size(); ++i) {
    const GridPoint& point = grid[extrema[i].Index];
    m_Nodes[i].Weight = NodeWeight(i);
    numerator += m_Nodes[i].Weight * point.Desired;
    denominator -= extrema[i].Sign * m_Nodes[i].Weight / point.Weight;
  }
  if (denominator == 0) return false;

  // A polynomial with one coefficient fewer than there are nodes can meet them all only if the
  // weighted sum of their Y is 0. Solved for the deviation, that gives this quotient.
  const double deviation = numerator / denominator;
  m_Deviation = std::abs(deviation);
  for (size_t i = 0; i < extrema.size(); ++i) {
    const GridPoint& point = grid[extrema[i].Index];
    // Uses the sign before it turns: a deviation of -0.02 with sign +1, weight 1 and target 1
    // gives 0.98, and the sign becomes -1.
    m_Nodes[i].Y = point.Desired + extrema[i].Sign * deviation / point.Weight;
    if (deviation < 0) extrema[i].Sign = -extrema[i].Sign;
  }
  return true;
}

double Approximation::At(double x) const {
  constexpr double Near = 1e-6;
  const auto node =
      std::ranges::find_if(m_Nodes, [x](const Node& n) { return std::abs(x - n.X) < Near; });
  return node != m_Nodes.end() ? node->Y : Between(x);
}

double Approximation::Between(double x) const {
  double numerator = 0;
  double denominator = 0;
  for (const Node& node : m_Nodes) {
    const double share = node.Weight / (x - node.X);
    numerator += share * node.Y;
    denominator += share;
  }
  return numerator / denominator;
}

// Taking near and far nodes in turn keeps the partial products in range.
double Approximation::NodeWeight(size_t node) const {
  const size_t stride = m_Nodes.size() / 10 + 1;
  double product = 1;
  for (size_t first = 0; first < stride; ++first) {
    for (size_t other = first; other < m_Nodes.size(); other += stride) {
      // The factor 2 is common to all weights and cancels out in the quotients.
      if (other != node) product *= 2 * (m_Nodes[node].X - m_Nodes[other].X);
    }
  }
  return 1 / product;
}

}  // namespace tonvert::PCM_CODEC
