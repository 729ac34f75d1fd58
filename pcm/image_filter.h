#pragma once

#include "pcm/filter.h"

namespace tonvert::PCM_CODEC {

// The low-pass that removes the images of linear upsampling from 16-bit PCM.
class ImageFilter {
 public:
  // Whether PCM of format `input` is filtered once it has been brought to `outRate`.
  static bool IsNeeded(const PcmFormat& input, int32_t outRate);

  void Prepare(const PcmFormat& input, int32_t outRate);

  // Filters in place. A channel that would clip is scaled down for this block. A block that is
  // shorter than the filter stays as it is, as does all PCM when no filter can be designed.
  void Process(std::span<int16_t> samples);

 private:
  struct Rates {
    int32_t In = 0;
    int32_t Out = 0;
    bool operator==(const Rates&) const = default;
  };

  void Filter(std::span<int16_t> samples);
  bool Design();

  size_t m_Channels = 1;
  Rates m_Rates;
  Rates m_DesignedRates;  // a design is costly, so it waits for a block and is then kept
  bool m_HasDesign = false;
  CFilter m_Filter;
  GrowBuffer m_Tile;
  GrowBuffer m_Overshoots;  // room for a whole block, of which little is ever touched
};

}  // namespace tonvert::PCM_CODEC
