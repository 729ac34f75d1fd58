#pragma once

#include <cstdint>
#include <vector>

namespace tonvert {

struct AlacParams {
  int32_t SampleRate = 44100;
  int32_t Channels = 2;
  std::vector<uint8_t> Cookie{};  // settled by the encoder
};

}  // namespace tonvert
