/*
 * Checks the G.726, G.729 and G.723.1 codecs against SoX and FFmpeg. Where the other tool computes
 * exactly as the recommendation does, the samples must be equal; elsewhere a signal-to-noise ratio
 * has to do. The tone is also compared with what the other tool decodes, so that an encoder and
 * decoder sharing an error can't pass.
 */
#include <gtest/gtest.h>

#include "codecs/g72x/g723_1.h"
#include "codecs/g72x/g729.h"
#include "codecs/g72x/g72x.h"
#include "tests/support/codec_driver.h"
#include "tests/support/files.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

constexpr PcmFormat Format = {8000, 1};

Samples DecodedG726(int bits, ByteView stream) {
  CG72x decoder({CodecType::G726, 8000, bits});
  return DecodeStream(decoder, stream, 1000).Pcm16();
}

Bytes EncodedG726(int bits, SampleView samples) {
  CG72x encoder({CodecType::G726, 8000, bits});
  return EncodeStream(encoder, samples);
}

// SoX reads these widths from Sun's AU files, with Sun's coders.
TEST(G72xInterop, G726DecodesAsSoxDoes) {
  const Samples tone = Tones(Format, 6400);
  for (const auto& [bits, encoding] : {std::array{3, 25}, {4, 23}, {5, 26}}) {
    const Bytes stream = EncodedG726(bits, tone);
    Bytes file = {'.', 's', 'n', 'd'};
    // The AU header is the magic and six big-endian fields, 4 + 6 * 4 = 28 bytes, which is also
    // the data offset in the first field. The last field is an empty annotation.
    for (const int field : {28, static_cast<int>(stream.size()), encoding, 8000, 1, 0}) {
      file.resize(file.size() + sizeof field);
      // The resize has to come first, as it may move the buffer that this address points into.
      StoreBe<int32_t>(&file[file.size() - sizeof field], field);
    }
    Append(file, stream);
    const Samples theirs = ToSamples(RunTool("sox", file, "au", "", "s16"));
    EXPECT_TRUE(DecodedG726(bits, stream) == theirs) << bits;
    EXPECT_GT(Snr(tone, theirs), 20) << bits;
  }
}

// FFmpeg's arithmetic is only close to the recommendation's. At 5 bits it strays too far
// from SoX's and ours to be compared.
TEST(G72xInterop, G726AgreesWithFfmpeg) {
  const Samples tone = Tones(Format, 6400);
  for (const int bits : {2, 3, 4}) {
    const std::string options = "-f g726le -code_size " + std::to_string(bits);
    // At 8000 codes a second, the bit rate fixes the code width: 3 bits need 24000 bit/s.
    const Bytes theirs = FfmpegEncode(Format, ToBytes(tone),
                                      options + " -b:a " + std::to_string(bits * 8000), "raw");
    EXPECT_GT(Snr(tone, DecodedG726(bits, theirs)), 18) << bits;
    EXPECT_GT(Snr(tone, ToSamples(FfmpegDecode(EncodedG726(bits, tone), "raw", 16, options))), 18)
        << bits;
  }
}

TEST(G72xInterop, G729) {
  CG729 codec(8000);
  const Bytes stream = EncodeStream(codec, Tones(Format, 6400));
  const Samples theirs = ToSamples(FfmpegDecode(stream, "raw", 16, "-f g729"));
  const Samples ours = DecodeStream(codec, stream, 1).Pcm16();
  EXPECT_EQ(ours.size(), theirs.size());
  // Agreement between two decoders says nothing about the encoder, so the tone's level is checked
  // in FFmpeg's output by itself.
  EXPECT_NEAR(ToneLevel(theirs, 8000, ToneFrequency(Format, 0)), 0.4, 0.08);
  EXPECT_GT(Snr(theirs, ours), 20);
}

TEST(G72xInterop, G723_1) {
  // 7200 samples are exactly 30 frames of 240, so no padding enters the comparison.
  const Bytes file = FfmpegEncode(Format, ToBytes(Tones(Format, 7200)), "-c:a g723_1", "wav");
  G723_1_CODEC::CG723_1 decoder;
  EXPECT_EQ(DecodeStream(decoder, ParseWav(file).Data, 1).Pcm, FfmpegDecode(file, "wav"));
}

}  // namespace
}  // namespace tonvert::test
