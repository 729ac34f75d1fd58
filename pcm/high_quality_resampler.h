#pragma once

#include <memory>

#include "pcm/stage.h"

namespace tonvert::PCM_CODEC {

// A band-limited resampler. It rests on a library that not every build has.
class HighQualityResampler {
 public:
  // The most by which one rate may be a multiple of the other. The filter's length and the buffers
  // grow with the ratio.
  static constexpr int64_t MaxRatio = 256;

  virtual ~HighQualityResampler() = default;

  // Starts a new stream, and drops what is held.
  virtual void Prepare(const PcmFormat& input, int32_t outRate) = 0;

  // Appends to `output`. After a block that ends the stream, the next one starts another.
  virtual void Process(ByteView input, Stream stream, GrowBuffer& output) = 0;
};

using ResamplerFactory = std::unique_ptr<HighQualityResampler> (*)();

}  // namespace tonvert::PCM_CODEC
