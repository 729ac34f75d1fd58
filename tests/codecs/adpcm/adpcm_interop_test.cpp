/*
 * Compares the ADPCM codecs with FFmpeg and SoX on the same tones. Files from the tools give both
 * the data to decode and the header under which our own encoding is wrapped, so the tools can read
 * it back. Where the arithmetic agrees the samples must be equal; elsewhere a signal-to-noise
 * ratio, a largest difference or a tone level is the measure.
 */
#include <gtest/gtest.h>

#include "codecs/adpcm/ima_adpcm.h"
#include "codecs/adpcm/ms_adpcm.h"
#include "codecs/adpcm/vox.h"
#include "tests/codecs/adpcm/adpcm_header.h"
#include "tests/support/codec_driver.h"
#include "tests/support/files.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

using MSADPCM_CODEC::CMsAdpcm;

// Makes exactly 100 QuickTime packets of 64 frames, so no filler changes the decoded length.
constexpr size_t Frames = 6400;

// Dither is turned off with -D, as its noise would spoil exact comparisons.
Bytes SoxEncode(const PcmFormat& format, SampleView pcm, const std::string& options,
                std::string_view extension = "wav") {
  return RunTool("sox -D", MakeWav(WaveFormat::FromPcm(format), AsBytes(pcm)), "wav", options,
                 extension);
}

// These options go before the input, where SoX takes them as a description of that file. A
// headerless vox file needs its rate this way.
Samples SoxDecode(ByteView file, const std::string& options = "",
                  std::string_view extension = "wav") {
  return ToSamples(RunTool("sox -D " + options, file, extension, "", "s16"));
}

class AdpcmInterop : public testing::TestWithParam<int> {
 protected:
  const PcmFormat m_Format = {22050, GetParam()};
  // Built from m_Format, which therefore has to be declared first.
  const Samples m_Tones = Tones(m_Format, Frames);

  Wave ByFfmpeg(const std::string& codec) const {
    return ParseWav(FfmpegEncode(m_Format, ToBytes(m_Tones), "-c:a " + codec, "wav"));
  }
  Wave BySox(const std::string& encoding) const {
    return ParseWav(SoxEncode(m_Format, m_Tones, "-e " + encoding));
  }
};

INSTANTIATE_TEST_SUITE_P(Channels, AdpcmInterop, testing::Values(1, 2));

TEST_P(AdpcmInterop, MsAdpcm) {
  for (const auto& [header, data] : {ByFfmpeg("adpcm_ms"), BySox("ms-adpcm")}) {
    CMsAdpcm decoder(header);
    EXPECT_EQ(DecodeStream(decoder, data, 1000).Pcm, FfmpegDecode(MakeWav(header, data), "wav"));

    // The block size comes from the tool's header, so our blocks fit under that same header below.
    CMsAdpcm encoder(MsAdpcmParams{m_Format.SampleRate, m_Format.Channels, header.nBlockAlign});
    const Bytes ours = MakeWav(header, EncodeStream(encoder, m_Tones));
    EXPECT_GT(Snr(m_Tones, ToSamples(FfmpegDecode(ours, "wav"))), 35);
  }
}

// SoX has our arithmetic; FFmpeg rounds each difference once.
TEST_P(AdpcmInterop, ImaWaveBlocks) {
  for (const auto& [header, data] : {ByFfmpeg("adpcm_ima_wav"), BySox("ima-adpcm")}) {
    const Samples decoded = DecodeStream(*MakeImaAdpcmDecoder(header), data, 1000).Pcm16();
    EXPECT_EQ(decoded, SoxDecode(MakeWav(header, data)));
    EXPECT_GT(Snr(ToSamples(FfmpegDecode(MakeWav(header, data), "wav")), decoded), 45);

    const auto encoder = MakeImaAdpcmEncoder(
        {m_Format.SampleRate, m_Format.Channels, ImaPlatform::Wave, header.nBlockAlign});
    const Bytes ours = MakeWav(header, EncodeStream(*encoder, m_Tones));
    EXPECT_GT(Snr(m_Tones, ToSamples(FfmpegDecode(ours, "wav"))), 25);
  }
}

// FFmpeg writes the same codes, but truncates the predictor in the headers.
TEST_P(AdpcmInterop, ImaQuickTimePackets) {
  const Bytes file = FfmpegEncode(m_Format, ToBytes(m_Tones), "-c:a adpcm_ima_qt", "aiff");
  const auto encoder =
      MakeImaAdpcmEncoder({m_Format.SampleRate, m_Format.Channels, ImaPlatform::QuickTime});
  const Bytes ours = EncodeStream(*encoder, m_Tones);
  // The packets end the file, so they are found by counting back from its end.
  const ByteView theirs = std::span(file).last(ours.size());
  for (size_t i = 0; i < ours.size(); ++i) {
    // A packet is 34 bytes: two of header and 32 of codes. The predictor fills the first byte and
    // the top bit of the second, so only the step index in the low seven bits is compared there.
    const int compared = i % 34 == 0 ? 0 : i % 34 == 1 ? 0x7F : 0xFF;
    ASSERT_EQ(ours[i] & compared, theirs[i] & compared) << i;
  }

  // The shape states no block size and 65 frames, yet the length below shows that the decoder uses
  // its own packets of 64.
  const auto decoder = MakeImaAdpcmDecoder(
      AdpcmShape{static_cast<uint16_t>(GetParam()), 0, 65}.Header(WaveTag::ImaQuickTime));
  const Samples decoded = DecodeStream(*decoder, theirs, 1000).Pcm16();
  EXPECT_EQ(decoded.size(), m_Tones.size());
  EXPECT_LT(MaxDifference(ToSamples(FfmpegDecode(file, "aiff")), decoded), 128);
}

TEST_P(AdpcmInterop, ImaBitPacketsOfEveryWidth) {
  WaveFormat header = ByFfmpeg("adpcm_swf").Format;
  for (const int width : {2, 3, 4, 5}) {
    Bytes packet = Noise(6000, width);  // more than one run
    // The top two bits hold the code width less two, so 5 bits give 0xC0.
    packet[0] = static_cast<uint8_t>((width - 2) << 6);
    // States the whole packet as one block, so that FFmpeg does not split it.
    header.nBlockAlign = static_cast<uint16_t>(packet.size());
    WaveFormat ours = header;
    // Only our copy gets this tag; FFmpeg reads the packet under the one it wrote itself.
    ours.wFormatTag = WaveTag::ImaBitPacked;
    EXPECT_EQ(DecodeStream(*MakeImaAdpcmDecoder(ours), packet).Pcm,
              FfmpegDecode(MakeWav(header, packet), "wav", 16, "-max_size 6000"))
        << width;
  }
}

// SoX's predictor does not leak, which shifts the phase of a tone but keeps its level.
TEST(VoxInterop, AgreesWithSoxButForTheLeak) {
  const PcmFormat format = {8000, 1};
  const Samples tone = Tone(format, Frames, 1000);
  CVox decoder(8000);
  EXPECT_GT(Snr(tone, DecodeStream(decoder, SoxEncode(format, tone, "", "vox")).Pcm16()), 15);
  CVox encoder(8000);
  // Compares levels, since the shifted phase would ruin a comparison by samples.
  EXPECT_NEAR(ToneLevel(SoxDecode(EncodeStream(encoder, tone), "-r 8000", "vox"), 8000, 1000), 0.4,
              0.02);
}

}  // namespace
}  // namespace tonvert::test
