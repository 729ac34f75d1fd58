/*
 * Builds 8000 Hz headers for ADPCM tests, including impossible shapes, with the frames per block
 * in the extension.
 */
#pragma once

#include "core/wave_format.h"

namespace tonvert::test {

struct AdpcmShape {
  uint16_t Channels;
  uint16_t BlockAlign;
  uint16_t SamplesPerBlock = 0;
  uint16_t Bits = 4;

  WaveFormat Header(WaveTag tag) const {
    WaveFormat header{tag, Channels, 8000, 0, BlockAlign, Bits};
    header.Extend(SamplesPerBlock);
    return header;
  }
};

}  // namespace tonvert::test
