#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tonvert {

struct AmrParams {
  static constexpr int32_t NarrowBandRate = 8000;
  static constexpr int32_t WideBandRate = 16000;

  // In bit/s, by speech mode.
  static constexpr std::array NarrowBandBitrates = {4750, 5150, 5900,  6700,
                                                    7400, 7950, 10200, 12200};
  static constexpr std::array WideBandBitrates = {6600,  8850,  12650, 14250, 15850,
                                                  18250, 19850, 23050, 23850};

  int32_t SampleRate = NarrowBandRate;
  int32_t Mode = 4;
  bool Dtx = false;  // codes silence as occasional descriptions of its noise

  // Empty at a rate that is neither band's.
  constexpr std::span<const int> ModeBitrates() const {
    if (SampleRate == NarrowBandRate) return NarrowBandBitrates;
    if (SampleRate == WideBandRate) return WideBandBitrates;
    return {};
  }

  constexpr bool IsValid() const { return Mode >= 0 && Mode < std::ssize(ModeBitrates()); }

  // In bit/s; 0 for what is no speech mode.
  constexpr int NominalBitrate() const { return IsValid() ? ModeBitrates()[Mode] : 0; }
};

}  // namespace tonvert
