/*
 * Tests the ACM bridge with ToyDriver, whose blocks are simple enough to write out by hand, and
 * with the float PCM that the bridge decodes when no driver is installed. A ToyDriver has to exist
 * before the bridge is constructed, since its constructor installs it. Some tests override Convert
 * to play a driver that stalls or that holds data until the end.
 */
#include <gtest/gtest.h>

#include <limits>

#include "codecs/acm/acm_driver.h"
#include "core/format_error.h"
#include "tests/codecs/acm/toy_driver.h"
#include "tests/support/codec_driver.h"

namespace tonvert::test {
namespace {

constexpr auto Decode = CAcmDriver::Mode::Decode;
constexpr auto Encode = CAcmDriver::Mode::Encode;

WaveFormat ExtensibleFloat(int channels, uint32_t mask) {
  return WaveFormat::FromPcm({48000, channels, 32, mask, true});
}

TEST(AcmBridge, CodesBothWaysWithTheSuggestedPcmAtAnyCut) {
  ToyDriver driver;
  const Bytes pcm = Noise(150001);
  Bytes padded = pcm;
  // The encoder fills the last block of four samples with 0x80, which is silence in unsigned 8-bit
  // PCM: 150001 bytes become 150004.
  padded.resize(150004, 0x80);

  for (const size_t chunk : {size_t{1}, size_t{1000}, WholeStream}) {
    CAcmDriver encoder(ToyDriver::Coded, Encode);
    EXPECT_EQ(encoder.InputFormat(), ToyDriver::Pcm);
    EXPECT_EQ(encoder.Params().FormatName, "Toy \u00B5");

    CAcmDriver decoder(ToyDriver::Coded, Decode);
    const DecodedStream decoded = DecodeStream(decoder, EncodeStream(encoder, pcm, chunk), chunk);
    EXPECT_EQ(decoded.Pcm, padded);
    EXPECT_EQ(decoded.Formats, std::vector{ToyDriver::Pcm});
    EXPECT_EQ(decoder.Info().Name, "Toy \u00B5");
    // The header's 20000 bytes a second times 8.
    EXPECT_EQ(decoder.Info().Bitrate, 160000);
  }
}

TEST(AcmBridge, SkipsOnlyTheBlocksThatTheDriverRejects) {
  ToyDriver driver;
  // Three blocks of five bytes and a cut one. The second lacks the mark, so its five bytes are
  // dropped as a whole and decoding resumes at the next mark.
  const Bytes stream = {0xA5, 1, 2, 3, 4, 0x00, 9, 9, 9, 9, 0xA5, 5, 6, 7, 8, 0xA5, 9};
  for (const size_t chunk : {size_t{1}, size_t{7}, WholeStream}) {
    CAcmDriver decoder(ToyDriver::Coded, Decode);
    EXPECT_EQ(DecodeStream(decoder, stream, chunk).Pcm, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  }
}

TEST(AcmBridge, ADriverThatUsesNoInputDoesNotStallTheStream) {
  struct : ToyDriver {
    // Reports success but leaves both used lengths as they were.
    MMRESULT Convert(AcmBlockSizes, ACMSTREAMHEADER*, DWORD) override { return MMSYSERR_NOERROR; }
  } driver;
  CAcmDriver decoder(ToyDriver::Coded, Decode);
  // A million bytes go in, so the bridge has to let go of input that the driver does not take.
  EXPECT_LT(DecodeStream(decoder, Noise(1000000), 1000).MostHeld, 70000u);
}

TEST(AcmBridge, TheEndOfAStreamDrainsTheDriver) {
  struct : ToyDriver {
    MMRESULT Convert(AcmBlockSizes sizes, ACMSTREAMHEADER* header, DWORD flags) override {
      if (flags & ACM_STREAMCONVERTF_START) ++Starts;
      // Written ahead of any block of the same call, so the expected order also shows that the
      // block was converted before the call with the end flag.
      if (flags & ACM_STREAMCONVERTF_END) header->pbDst[header->cbDstLengthUsed++] = 0xEE;
      return ToyDriver::Convert(sizes, header, flags);
    }
    int Starts = 0;
  } driver;
  CAcmDriver encoder(ToyDriver::Coded, Encode);
  // One encoder codes two streams in turn; each must bring exactly one start flag.
  for (const int stream : {1, 2}) {
    EXPECT_EQ(EncodeStream(encoder, Bytes{1, 2, 3, 4}), (Bytes{0xA5, 1, 2, 3, 4, 0xEE}));
    EXPECT_EQ(driver.Starts, stream);
  }
}

TEST(AcmBridge, DecodesExtensibleFloatWithItsLayout) {
  // Values beyond full scale are limited and NaN becomes 0. Scaling by 32767 cuts the fraction, so
  // 0.5 gives 16383. The seventh value starts a frame that is never completed and is dropped.
  const float samples[] = {0.5f, -1, 2, -2, std::numeric_limits<float>::quiet_NaN(), 0.25f, 1};
  CAcmDriver decoder(ExtensibleFloat(6, 0x60F), Decode);
  const DecodedStream decoded = DecodeStream(decoder, AsBytes(std::span(samples)), 5);
  EXPECT_EQ(decoded.Pcm16(), (Samples{16383, -32767, 32767, -32767, 0, 8191}));
  EXPECT_EQ(decoder.Info().Format, (PcmFormat{48000, 6, 16, 0x60F}));
  EXPECT_EQ(decoder.Info().Name, "PCM 48000 Hz; 6 channels; 32 Bit");
  EXPECT_EQ(CAcmDriver(ExtensibleFloat(10, 0x3FF), Decode).Info().Name, "PCM 48000 Hz; 32 Bit");
}

TEST(AcmBridge, RefusesWhatNoDriverConverts) {
  // The second header is copied before the width changes, so it differs from a valid one only in
  // its rate.
  WaveFormat doubles = ExtensibleFloat(6, 0x3F), noRate = doubles;
  doubles.wBitsPerSample = 64;
  noRate.nSamplesPerSec = 0;
  const WaveFormat trueSpeech = {WaveTag::TrueSpeech, 1, 8000, 1067, 32, 1};
  // The toy format is refused too, because no ToyDriver is alive in this test.
  for (const WaveFormat& format :
       {doubles, noRate, ExtensibleFloat(19, 0), trueSpeech, ToyDriver::Coded}) {
    EXPECT_THROW(CAcmDriver(format, Decode), FormatError);
    EXPECT_THROW(CAcmDriver(format, Encode), FormatError);
  }
  // Float is converted in one direction only: the same kind of header is accepted for decoding.
  EXPECT_THROW(CAcmDriver(ExtensibleFloat(6, 0x3F), Encode), FormatError);
}

}  // namespace
}  // namespace tonvert::test
