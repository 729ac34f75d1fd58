// What is expected of many codecs alike.
#pragma once

#include <functional>
#include <memory>

#include "tests/support/codec_driver.h"

namespace tonvert::test {

using DecoderMaker = std::function<std::unique_ptr<Decoder>()>;

template <class D, class... Args>
DecoderMaker MakerOf(Args... args) {
  return [=] { return std::make_unique<D>(args...); };
}

// Decodes `stream` whole, and expects the same from chunks of 1 and of 1000 bytes.
DecodedStream DecodeAtAnyCut(const DecoderMaker& make, ByteView stream);

// `stream` with 1000 bytes of noise over its middle.
Bytes Damaged(ByteView stream);

// Expects that the last quarter of the audio is unharmed by Damaged, to `minSnr` dB.
void ExpectRecoveryFromDamage(const DecoderMaker& make, ByteView stream, double minSnr);

// Expects that noise passes without a word of output, and with at most `maxHeld` bytes held back.
void ExpectNoiseToPass(const DecoderMaker& make, size_t maxHeld);

// Expects that each channel of `decoded` holds its own tone of Tones(format), and no other.
void ExpectTonesInPlace(const PcmFormat& format, SampleView decoded);

}  // namespace tonvert::test
