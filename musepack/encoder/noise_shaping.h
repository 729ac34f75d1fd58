#pragma once

#include "musepack/encoder/scale_factors.h"

namespace tonvert::MPC_ENCODER {

inline constexpr int MaxShapingOrder = 6;

// For each band, the filter through which the quantiser feeds back its error. Order 0 is none.
struct NoiseShaping {
  PerBand<uint8_t> Order{};
  std::array<PerBand<float>, MaxShapingOrder> Coefficients{};  // 0 beyond the order
};

// Finds filters that move a band's noise to the lines where more of it is hidden, and multiplies
// the band's noise factor by what that gains. Only a band with one scale factor gets a filter.
NoiseShaping DesignNoiseShaping(const Masking& masking, ScaleFactors& factors);

}  // namespace tonvert::MPC_ENCODER
