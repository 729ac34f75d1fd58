/*
 * Wraps the PCM converter for tests and packs or unpacks samples of any depth. A Conversion is
 * ready once constructed. Block converts one piece and leaves the stream open, while Stream
 * converts everything and flushes.
 */
#pragma once

#include "core/samples.h"
#include "pcm/pcm_convert.h"
#include "tests/support/codec_driver.h"

namespace tonvert::test {

// Samples of any depth, signed and in their own units.
using Values = std::vector<int32_t>;

inline Bytes Pack(int bits, const Values& values) {
  Bytes pcm(values.size() * bits / 8);
  WithSampleType(bits, [&](auto sample) {
    for (size_t i = 0; i < values.size(); ++i) sample.Store(&pcm[i * sample.Bytes], values[i]);
  });
  return pcm;
}

inline Values Unpack(int bits, ByteView pcm) {
  Values values;
  WithSampleType(bits, [&](auto sample) {
    ForEachBlock(pcm, sample.Bytes, [&](ByteView at) { values.push_back(sample.Load(at.data())); });
  });
  return values;
}

inline constexpr PcmFormat Mono = {44100, 1};
inline constexpr PcmFormat Surround = {44100, 6, 16, 0x3F};

// A prepared conversion.
class Conversion : public PCM_CODEC::CPcmConvert {
 public:
  // Both formats must be set before Prepare, which readies the converter for them.
  Conversion(const PcmFormat& input, const PcmFormat& output,
             PCM_CODEC::ResamplerFactory makeResampler = nullptr)
      : CPcmConvert(makeResampler) {
    SetInputFormat(input);
    SetOutputFormat(output);
    Prepare();
  }

  // Without a Flush the result may lack frames that a resampler still holds back.
  Samples Block(SampleView samples) { return ToSamples(Convert(AsBytes(samples))); }

  // All of `pcm` in blocks of `blockFrames`, and the end of the stream.
  Bytes Stream(ByteView pcm, size_t blockFrames = WholeStream) {
    Bytes output;
    // Limiting the block to the size of `pcm` keeps the product with FrameBytes small, even for
    // WholeStream.
    ForEachChunk(pcm, std::min(blockFrames, pcm.size()) * InputFormat().FrameBytes(),
                 [&](ByteView block) { Append(output, Convert(block)); });
    // The flush comes last and appends what the converter still holds.
    Append(output, Flush());
    return output;
  }

  Samples Stream(SampleView samples, size_t blockFrames = WholeStream) {
    return ToSamples(Stream(AsBytes(samples), blockFrames));
  }
};

inline Samples Joined(Samples front, SampleView back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

}  // namespace tonvert::test
