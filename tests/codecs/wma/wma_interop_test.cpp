/*
 * Compares the WMA decoders with FFmpeg, on streams that it encodes during the test and on stored
 * samples. The wave header of each stream decides which decoder is made and with what parameters.
 * Headers with one impossible field must be refused when the decoder is made, before any audio
 * arrives.
 */
#include <gtest/gtest.h>

#include "codecs/wma/wma_decoder.h"
#include "core/format_error.h"
#include "tests/support/codec_checks.h"
#include "tests/support/files.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

using namespace WMA;

// The maker keeps its own copy of the header, so it may outlive the argument. The header is
// examined only when the maker is called, which is why a bad one throws at that second call.
DecoderMaker DecoderFor(const WaveFormat& header) {
  return [=]() -> std::unique_ptr<Decoder> {
    const auto params = WmaCodecParams::FromHeader(header);
    if (header.wFormatTag == WaveTag::WmaPro) return std::make_unique<CWmaProDecoder>(params);
    return std::make_unique<CWmaDecoder>(params);
  };
}

// The length is 44100 frames at any rate, so about 1.4 seconds at 32000 Hz.
Bytes EncodeTones(const PcmFormat& format, const std::string& codec) {
  return FfmpegEncode(format, ToBytes(Tones(format, 44100)), "-b:a 128k -c:a " + codec, "wav");
}

void ExpectDecodesTo(const Wave& wave, const Samples& expected) {
  const Samples decoded = DecodeAtAnyCut(DecoderFor(wave.Format), wave.Data).Pcm16();
  EXPECT_EQ(decoded.size(), expected.size());
  EXPECT_GT(Snr(expected, decoded), 60);
  ExpectNoiseToPass(DecoderFor(wave.Format), wave.Format.nBlockAlign - 1);
}

TEST(WmaInterop, DecodesBothVersionsAsFfmpegDoes) {
  const std::pair<PcmFormat, const char*> cases[] = {{{32000, 1}, "wmav1"}, {CdFormat, "wmav2"}};
  for (const auto& [format, codec] : cases) {
    SCOPED_TRACE(codec);
    const Bytes file = EncodeTones(format, codec);
    const Wave wave = ParseWav(file);
    ExpectDecodesTo(wave, ToSamples(FfmpegDecode(file, "wav")));
    ExpectRecoveryFromDamage(DecoderFor(wave.Format), wave.Data, 50);

    const DecoderInfo info = DecoderFor(wave.Format)()->Info();
    EXPECT_EQ(info.Name, "Window Audio");
    // The mask is 0x3 even for the mono stream.
    EXPECT_EQ(info.Format, (PcmFormat{format.SampleRate, format.Channels, 16, 0x3}));
    EXPECT_EQ(info.Bitrate, 128000);
  }
}

TEST(WmaInterop, DecodesTheSamplesAsFfmpegDoes) {
  for (const std::string name : {"wmav2", "wmapro"}) {
    SCOPED_TRACE(name);
    const auto file = ReadSample(name + ".wav");
    // This leaves the whole test, so the first missing sample also ends the run for the names
    // after it.
    if (!file) GTEST_SKIP() << "no sample streams";
    ExpectDecodesTo(ParseWav(*file), ToSamples(ReadSample(name + ".pcm").value()));
  }
}

TEST(WmaInterop, RefusesHeadersThatMakeNoSense) {
  const WaveFormat good = ParseWav(EncodeTones(CdFormat, "wmav2")).Format;
  // Each copy differs from a working header in a single field, so a refusal can be traced to that
  // field.
  std::vector<WaveFormat> bad(5, good);
  bad[0].nBlockAlign = 0;
  bad[1].nChannels = 0;
  bad[2].nChannels = 3;
  bad[3].nSamplesPerSec = 0;
  bad[4].wFormatTag = WaveTag::WmaPro;  // whose extension is longer
  for (const WaveFormat& header : bad) EXPECT_THROW(DecoderFor(header)(), FormatError);
}

}  // namespace
}  // namespace tonvert::test
