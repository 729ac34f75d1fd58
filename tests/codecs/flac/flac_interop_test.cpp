/*
 * Exchanges FLAC streams with the flac tool and FFmpeg, and expects exact samples both ways. Most
 * tests encode the same PCM on each side and decode it on the other, checking the format as well
 * as the bytes. TonesOfDepth supplies sound that uses every bit of a sample, so a lost low byte
 * would show.
 */
#include <gtest/gtest.h>

#include "tests/codecs/flac/flac_streams.h"
#include "tests/support/files.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

// Tones in the high 16 bits over noise in the rest.
Bytes TonesOfDepth(const PcmFormat& format, size_t frames) {
  const Samples tones = Tones(format, frames);
  Bytes pcm = Noise(frames * format.FrameBytes());
  const size_t bytes = format.BitsPerSample / 8;
  // Samples of one byte have no room for 16 bits and stay pure noise.
  for (size_t i = 0; bytes > 1 && i < tones.size(); ++i) {
    // At 24 bits the first sample is stored at 3 - 2 = 1, which leaves byte 0 as noise.
    StoreLe<int16_t>(&pcm[(i + 1) * bytes - 2], tones[i]);
  }
  return pcm;
}

TEST(FlacInterop, IsExactInBothDirectionsAtEveryDepth) {
  for (const int bits : {8, 16, 24, 32}) {
    SCOPED_TRACE(bits);
    const PcmFormat format = {48000, 2, bits, 0x3};
    const Bytes pcm = TonesOfDepth(format, 10001);

    // The tool warns that there is no MD5 sum, and fails on any error.
    const Bytes ours = EncodeFlac(format, pcm);
    // Raw input tells nothing of itself, so sign and byte order must be given. PCM is unsigned at
    // 8 bits and signed above.
    const std::string raw = std::string("--force-raw-format --endian=little --sign=") +
                            (bits == 8 ? "unsigned" : "signed");
    EXPECT_TRUE(RunTool("flac --totally-silent -d " + raw, ours, "flac", "-o", "raw") == pcm);

    const std::string layout = " --channels=2 --sample-rate=48000 --bps=" + std::to_string(bits);
    const Bytes theirs = RunTool("flac -s -8 " + raw + layout, pcm, "raw", "-o", "flac");
    const DecodedStream decoded = DecodeAtAnyCut(FlacDecoder, theirs);
    EXPECT_TRUE(decoded.Pcm == pcm);
    EXPECT_EQ(decoded.Formats, std::vector{format});
  }
}

TEST(FlacInterop, AgreesWithFfmpegOnTheSpeakers) {
  // FFmpeg calls the six channels side speakers where mask 0x3F has the back pair; the samples
  // must still agree channel by channel.
  const std::pair<PcmFormat, const char*> layouts[] = {{{44100, 3, 16, 0x7}, "3.0"},
                                                       {{44100, 4, 16, 0x33}, "quad"},
                                                       {{44100, 6, 16, 0x3F}, "5.1(side)"},
                                                       {{44100, 7, 16, 0x70F}, "6.1"},
                                                       {{44100, 8, 16, 0x63F}, "7.1"}};
  for (const auto& [format, name] : layouts) {
    SCOPED_TRACE(name);
    const Bytes pcm = ToBytes(Tones(format, 5000));
    const Bytes ours = EncodeFlac(format, pcm);
    EXPECT_TRUE(FfmpegDecode(ours, "flac") == pcm);
    EXPECT_EQ(Ffprobe(ours, "flac", "stream=channel_layout"), name);

    const DecodedStream decoded =
        DecodeAtAnyCut(FlacDecoder, FfmpegEncode(format, pcm, "", "flac"));
    EXPECT_TRUE(decoded.Pcm == pcm);
    EXPECT_EQ(decoded.Formats, std::vector{format});
  }
}

TEST(FlacInterop, WidensOddDepths) {
  for (const int bits : {10, 12, 20}) {
    SCOPED_TRACE(bits);
    // The depth is rounded up to whole bytes: 10 and 12 become 16, and 20 becomes 24.
    const PcmFormat format = {44100, 1, (bits + 7) / 8 * 8, 0x1};
    Bytes pcm = TonesOfDepth(format, 5000);
    for (size_t i = 0; i < pcm.size(); i += format.FrameBytes()) {
      // The unused low bits must be zero, since the stream cannot carry them. For 10 bits the mask
      // is 0xC0, for 12 and 20 it is 0xF0.
      pcm[i] &= 0xFF << (format.BitsPerSample - bits);
    }
    WaveFormat header = WaveFormat::FromPcm({44100, 1, format.BitsPerSample, 0x4});
    header.ExtensionBytes[0] = static_cast<uint8_t>(bits);  // wValidBitsPerSample

    const Bytes stream = RunTool("flac -s --lax", MakeWav(header, pcm), "wav", "-o", "flac");
    // If the tool had stored the full width, the checks below would prove nothing about odd
    // depths.
    ASSERT_EQ(Ffprobe(stream, "flac", "stream=bits_per_raw_sample"), std::to_string(bits));
    const DecodedStream decoded = DecodeAtAnyCut(FlacDecoder, stream);
    EXPECT_TRUE(decoded.Pcm == pcm);
    EXPECT_EQ(decoded.Formats, std::vector{format});
  }
}

TEST(FlacInterop, DecodesTheLargestFramesAByteAtATime) {
  const PcmFormat format = {48000, 8, 24, 0x63F};
  // 70000 frames make one block of 65535 and a rest of 4465. Noise hardly compresses, so the big
  // block stays near its full 1572840 bytes.
  const Bytes pcm = Noise(70000 * format.FrameBytes());
  const Bytes stream = FfmpegEncode(format, pcm, "-frame_size 65535", "flac");
  EXPECT_TRUE(DecodeAtAnyCut(FlacDecoder, stream).Pcm == pcm);
}

}  // namespace
}  // namespace tonvert::test
