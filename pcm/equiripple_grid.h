// The frequencies at which the equiripple design measures its error.
#pragma once

#include <span>
#include <vector>

namespace tonvert::PCM_CODEC {

// The edges are fractions of the sample rate.
struct FilterBand {
  double From;
  double To;
  double Desired;
  double Weight;
};

// The response of a symmetric filter of even length is 2 cos(pi f) times a polynomial in
// x = cos(2 pi f). A point states what is asked of that polynomial.
struct GridPoint {
  double X;
  double Desired;
  double Weight;
};

// The points of all bands, by rising frequency, for a polynomial of `terms` terms. They are twice
// as dense near the band edges, where the ripples crowd.
std::vector<GridPoint> MakeGrid(std::span<const FilterBand> bands, int terms);

}  // namespace tonvert::PCM_CODEC
