// Linear-phase FIR design by the Remez exchange, after McClellan, Parks and Rabiner.
#pragma once

#include <span>

#include "pcm/equiripple_grid.h"

namespace tonvert::PCM_CODEC {

enum class DesignStatus { Converged, DeviationFell, OutOfIterations, Singular };

struct DesignResult {
  DesignStatus Status;
  double Deviation;  // the weighted error at the peak of every ripple
};

// Fills `taps`, of which there must be an even number, with the symmetric filter that strays least
// from `bands`. Whatever the status, they are those of the last iteration. Bands that are too
// close to be told apart give taps that are not finite.
DesignResult DesignEquiripple(std::span<const FilterBand> bands, std::span<double> taps);

}  // namespace tonvert::PCM_CODEC
