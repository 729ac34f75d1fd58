/*
 * Compares the MPEG codecs with FFmpeg in both directions. FFmpeg's streams, and layer 1 frames
 * built by hand, go through both decoders, which must agree in length and almost in every sample.
 * Our own streams are decoded by FFmpeg and lined up with the input by a known delay, with the
 * last 10 ms judged separately. The final test checks the VBR header through the duration and
 * length FFmpeg derives from it.
 */
#include <gtest/gtest.h>

#include "tests/codecs/mpeg/mpeg_streams.h"
#include "tests/support/files.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

// FFmpeg neither trims the encoder's delay nor lets a wrong CRC pass.
Samples FfmpegDecodeAll(ByteView stream) {
  return ToSamples(FfmpegDecode(stream, "mp3", 16, "-flags2 skip_manual -err_detect crccheck"));
}

void ExpectAgreementWithFfmpeg(ByteView stream) {
  const Samples reference = FfmpegDecodeAll(stream);
  const Samples actual = DecodeAtAnyCut(AnyMpegDecoder, stream).Pcm16();
  // Equal sizes mean that our decoder keeps the encoder's delay too, and adds no sound for an
  // information frame.
  EXPECT_EQ(actual.size(), reference.size());
  EXPECT_GT(Snr(reference, actual), 70);
}

TEST(MpegInterop, DecodesAsFfmpegDoes) {
  const struct {
    PcmFormat Format;
    const char* Options;
    const char* Extension;
  } cases[] = {
      {CdFormat, "-c:a libmp3lame -b:a 128k", "mp3"},
      {{48000, 1}, "-c:a libmp3lame -q:a 2", "mp3"},
      {{22050, 2}, "-c:a libmp3lame -q:a 5", "mp3"},
      {{8000, 1}, "-c:a libmp3lame -b:a 16k -write_xing 0", "mp3"},
      {{32000, 2}, "-c:a mp2 -b:a 384k", "mp2"},
      {{24000, 1}, "-c:a mp2 -b:a 64k", "mp2"},
  };
  for (const auto& [format, options, extension] : cases) {
    SCOPED_TRACE(options);
    ExpectAgreementWithFfmpeg(
        FfmpegEncode(format, ToBytes(Tones(format, 20000)), options, extension));
  }
}

// No tool writes layer I. These frames give four bits to the lowest subband, and hold noise.
TEST(MpegInterop, DecodesLayer1AsFfmpegDoes) {
  Bytes stream;
  for (uint32_t i = 0; i < 40; ++i) {
    Bytes frame = {0xFF, 0xFF, 0x22, 0xC0, 0x30};  // 64 kbit/s, 44100 Hz, padded, mono
    // 4 bytes of header and 4 bits of allocation for each of 32 subbands make 20 bytes.
    frame.resize(20);
    frame.push_back(6 << 2);  // the scale factor
    // The mask clears one bit in four. A 4-bit code therefore can't be all ones, a value that
    // layer 1 forbids.
    for (const uint8_t byte : Noise(6, i)) frame.push_back(byte & 0xEE);
    // 12 * 64000 / 44100 gives 17 slots, and padding adds one: 18 slots of 4 bytes are 72.
    frame.resize(72);
    Append(stream, frame);
  }
  ExpectAgreementWithFfmpeg(stream);
}

// Lengths around a frame's end, where a delay that is not drained shows.
template <class Adapter, class Params>
void ExpectFfmpegToGetAllOf(const Params& params, size_t delay) {
  // For layer 2 with its delay of 481, 671 extra samples just fill a frame, as 671 + 481 = 1152,
  // while 672 need another one.
  for (const size_t length : {10 * 1152, 10 * 1152 + 671, 10 * 1152 + 672, 11 * 1152 - 1}) {
    Adapter encoder(params);
    const PcmFormat format = encoder.InputFormat();
    const Samples input = Tones(format, length);
    const Samples output = FfmpegDecodeAll(EncodeStream(encoder, input, 1000));
    // An assertion, because the subspan below would reach past the end of a shorter output.
    ASSERT_GE(output.size(), input.size() + delay * format.Channels);

    const SampleView aligned = SampleView(output).subspan(delay * format.Channels, input.size());
    const size_t tenMs = format.SampleRate / 100 * format.Channels;
    EXPECT_GT(Snr(input, aligned), 20) << length;
    // A lost ending would hardly show in the ratio over the whole input, so the last 10 ms are
    // measured alone, against a lower limit.
    EXPECT_GT(Snr(SampleView(input).last(tenMs), aligned.last(tenMs)), 10) << length;
  }
}

TEST(MpegInterop, FfmpegDecodesOurMp3ToTheEnd) {
  // 1105 samples are 576 of encoder delay and 529 of decoder delay.
  ExpectFfmpegToGetAllOf<CMp3Encoder>(Mp3EncoderParams{.Crc = true}, 1105);
  ExpectFfmpegToGetAllOf<CMp3Encoder>(Mp3EncoderParams{22050, 1}, 1105);
}

TEST(MpegInterop, FfmpegDecodesOurLayer2ToTheEnd) {
  ExpectFfmpegToGetAllOf<CMp2Encoder>(Mp2EncoderParams{44100, 192}, 481);
  ExpectFfmpegToGetAllOf<CMp2Encoder>(Mp2EncoderParams{24000, 64, Mp2Mode::Mono}, 481);
}

TEST(MpegInterop, TheVbrHeaderGivesTheDurationAndTheExactLength) {
  Bytes pcm = Noise(44100 * 4);
  // One second of noise is followed by four of silence, five in all.
  pcm.resize(5 * pcm.size());  // the silence makes an estimate from the bit rate go wrong
  CMp3Encoder encoder(
      {.Bitrate = 32, .MaxBitrate = 320, .VbrMethod = Mp3VbrMethod::Mtrh, .VbrQuality = 4});
  const TempDir dir;
  WriteBytes(dir / "vbr.mp3", EncodeStream(encoder, pcm));
  encoder.WriteVbrHeader(dir / "vbr.mp3");

  const Bytes file = ReadBytes(dir / "vbr.mp3");
  EXPECT_NEAR(std::stod(Ffprobe(file, "mp3", "format=duration")), 5, 0.06);
  // Here FFmpeg does trim, so the size matches only if the header states the delay and the padding
  // correctly.
  EXPECT_EQ(FfmpegDecode(file, "mp3").size(), pcm.size());
}

}  // namespace
}  // namespace tonvert::test
