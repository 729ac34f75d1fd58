// Negotiation, refusals and statistics.

#include <gmock/gmock.h>

#include <cmath>

#include "tests/converter/test_converter.h"

namespace tonvert::test {
namespace {

using enum WaveTag;

const WaveFormat CdHeader = WaveFormat::FromPcm(CdFormat);

TEST(ChunkPath, PassesPcmCutInsideItsSamples) {
  // The frames are 6 and 8 bytes long, and none of the chunk sizes is a multiple of either, so
  // cuts fall inside samples and the rest must be kept for the next chunk. Equal formats must pass
  // every byte unchanged.
  for (const int bits : {24, 32}) {
    const PcmFormat format = {48000, 2, bits};
    const Wave stream = {WaveFormat::FromPcm(format), Noise(2400 * format.FrameBytes())};
    for (const size_t chunkSize : {1, 7, 4097}) {
      EXPECT_TRUE(ToPcm(format).ConvertStream(stream, chunkSize).Data == stream.Data) << chunkSize;
    }
  }
}

TEST(ChunkPath, TurnsFloatsInto16Bits) {
  const float samples[] = {0.5f, -3.0f, NAN};
  const Wave output =
      ToPcm({8000, 1}).Convert({Float, 1, 8000, 0, 4, 32}, AsBytes(std::span(samples)));
  // Full scale is 32767: 0.5 gives 16383.5, which becomes 16383. The -3 is clipped to -1 and so
  // gives -32767, not -32768, and NaN turns into silence.
  EXPECT_EQ(ToSamples(output.Data), (Samples{16383, -32767, 0}));
}

TEST(ChunkPath, KeepsBothSidesRecords) {
  TestConverter converter;
  EXPECT_EQ(converter.Output(), AudioInfo{});
  converter->SetFormatALAW(44100, 2);
  converter.Init();

  // The byte rate of 7 is wrong on purpose and must be put right in the rewritten header. The 403
  // bytes are 100 frames of 4 bytes and 3 left over; the input counts all 403, while the output
  // has 100 * 2 = 200.
  const auto result = converter.TryConvert({Pcm, 2, 44100, 7, 4, 16}, Bytes(4 * 100 + 3));
  EXPECT_EQ(result.RewrittenHeader, CdHeader);
  EXPECT_EQ(converter.Input(), (AudioInfo{44100, 1411200, 2, 100, 2, 3, 16, 1, "PCM", 4, 1, 403}));
  // The output states its bit rate in thousands, cut to a whole number: 44100 * 16 / 1000 is
  // 705.6. Its duration keeps the fraction that the input record drops.
  EXPECT_EQ(converter.Output(), (AudioInfo{44100, 705, 100 * 1000.0 / 44100, 100, 2, 3, 8, 6,
                                           "CCITT A-law 2:1 44100 Hz,  Stereo, ", 2, 2, 200}));
  EXPECT_EQ(converter.GetNumber("InputArrayBitrate"), 1411200);
  EXPECT_EQ(converter.GetInteger("InputArraySampleSize"), 16);
  EXPECT_EQ(converter.GetText("InputArrayFormatString"), "PCM");

  // The output starts again with its encoder, and the input with its format.
  converter.Init();
  EXPECT_EQ(converter.Output().Size, 0);
  EXPECT_EQ(converter.Input().Size, 403);
  converter.Convert({Ulaw, 2, 44100, 0, 2, 8}, Bytes(6));
  // The size starts again at 6 and does not go on from 403. The bit rate is that of the decoded
  // 16-bit samples, as 8-bit u-law would give 705600.
  EXPECT_EQ(converter.Input(), (AudioInfo{44100, 1411200, 0, 3, 2, 0, 16, 7, "u-law", 2, 1, 6}));
}

TEST(ChunkPath, RestartsTheDecoderOnlyForAnotherStream) {
  const WaveFormat surround = WaveFormat::FromPcm({48000, 6, 16, 0x3F});
  // Fields that follow from others, or that a codec does not use, may change without a restart.
  // For PCM these are the byte rate and block size, whereas MS ADPCM depends on its block size and
  // Musepack on its byte rate.
  const struct {
    WaveFormat First, Second;
    bool Restarts;
  } cases[] = {
      {CdHeader, {Pcm, 2, 44100, 1, 1, 16}, false},
      {CdHeader, {Pcm, 2, 48000, 0, 4, 16}, true},
      {surround, WaveFormat::FromPcm({48000, 6, 16, 0x60F}), true},
      {{Alaw, 1, 8000}, {Alaw, 1, 8000, 8000, 1, 8}, false},
      {{Alaw, 1, 8000}, {Ulaw, 1, 8000}, true},
      {{MsAdpcm, 1, 8000, 0, 256, 4}, {MsAdpcm, 1, 8000, 0, 512, 4}, true},
      {{ImaBitPacked, 1, 8000, 0, 1, 4}, {ImaBitPacked, 1, 8000, 0, 2, 4}, false},
      {{Musepack, 2, 44100, 16001}, {Musepack, 2, 44100, 16001}, false},
      {{Musepack, 2, 44100, 16000}, {Musepack, 2, 44100, 20000}, true},
  };
  for (const auto& [first, second, restarts] : cases) {
    TestConverter converter = ToPcm(CdFormat);
    converter.Convert(first, Bytes(1));
    converter.Convert(second, Bytes(1));
    // The input size counts from the start of the current decoder, so two chunks of one byte give
    // 2 if it ran on and 1 if it was replaced.
    EXPECT_EQ(converter.Input().Size, restarts ? 1 : 2) << static_cast<int>(first.wFormatTag);
  }
}

TEST(ChunkPath, ResamplesTheWholeLengthWhereverTheInputIsCut) {
  // The expected length is frames * out / in, rounded up: 1000 * 48000 / 44100 is 1088.4 and gives
  // 1089.
  const struct {
    int32_t In, Out;
    size_t Frames, Expected;
  } cases[] = {{8000, 44100, 400, 2205},   {8000, 44100, 8000, 44100}, {22050, 44100, 1001, 2002},
               {44100, 48000, 1000, 1089}, {48000, 44100, 1000, 919},  {11025, 8000, 333, 242}};
  for (const auto& [in, out, frames, expected] : cases) {
    SCOPED_TRACE(testing::Message() << frames << " frames from " << in << " to " << out << " Hz");
    // At 16 bits, a low-pass that leaves short blocks alone follows upsampling.
    const PcmFormat from = {in, 2, 24};
    const PcmFormat to = {out, 2, 24};
    const Wave input = {WaveFormat::FromPcm(from), Noise(frames * from.FrameBytes())};
    const Wave whole = ToPcm(to).ConvertStream(input);
    EXPECT_EQ(whole.Data.size(), expected * to.FrameBytes());
    EXPECT_TRUE(ToPcm(to).ConvertStream(input, 1).Data == whole.Data);
  }
}

TEST(ChunkPath, ConvertsEachStretchWithItsOwnFormat) {
  TestConverter converter = ToPcm({8000, 1});
  // The A-law byte decodes to 8. It must come out once, ahead of the PCM, although another decoder
  // takes over for the second stretch.
  Bytes pcm = converter.Convert({Alaw, 1, 8000}, Bytes{0xD5}).Data;
  Append(pcm, converter.ConvertStream(PcmWave({8000, 1}, Samples{1234})).Data);
  EXPECT_EQ(ToSamples(pcm), (Samples{8, 1234}));
}

TEST(ChunkPath, WhatReplacedDecodersGiveUpDoesNotPileUp) {
  constexpr size_t BlockHeaderBytes = 7;  // with the first two samples
  TestConverter converter = ToPcm({8000, 1});
  converter.Convert({MsAdpcm, 1, 8000, 0, 256, 4}, Bytes(BlockHeaderBytes));
  // Both calls bring two samples in a block header, and the new block size replaces the decoder in
  // between. One result must hold two samples, not the four of both decoders together.
  const Wave output = converter.Convert({MsAdpcm, 1, 8000, 0, 512, 4}, Bytes(BlockHeaderBytes));
  EXPECT_EQ(ToSamples(output.Data), Samples(2));
}

TEST(ChunkPath, ARefusedChunkCostsTheRunningStreamNothing) {
  TestConverter converter = ToPcm(CdFormat);
  // One frame of 4 bytes goes out and 5 and 6 stay behind. The last line of the test completes
  // them with 7 and 8, which works only if no refused chunk has disturbed the decoder or its
  // remainder.
  converter.Convert(CdHeader, Bytes{1, 2, 3, 4, 5, 6});
  const AudioInfo input = converter.Input();
  const AudioInfo output = converter.Output();

  // A rate of 0x80000000 turns negative as a signed 32-bit number, so it must not slip past a
  // check for zero alone.
  for (const WaveFormat& header : std::initializer_list<WaveFormat>{
           {Reserved, 2, 44100, 0, 4, 16},
           {WaveTag{0x1234}, 2, 44100, 0, 4, 16},
           {Extensible, 2, 44100, 0, 4, 16},
           {Pcm, 0, 44100, 0, 4, 16},
           {Pcm, 19, 44100, 0, 38, 16},
           {Pcm, 2, 0, 0, 4, 16},
           {Pcm, 2, 0x80000000, 0, 4, 16},
           {Pcm, 2, 44100, 0, 4, 0},
           {Pcm, 2, 44100, 0, 4, 12},
           {Float, 2, 44100, 0, 16, 64},
           {Alaw, 0, 8000},
       }) {
    EXPECT_EQ(converter.TryConvert(header, Bytes(100)).Code, FileFormatError);
  }
  EXPECT_EQ(converter.Input(), input);
  EXPECT_EQ(converter.Output(), output);
  EXPECT_EQ(converter.Convert(CdHeader, Bytes{7, 8}).Data, (Bytes{5, 6, 7, 8}));
}

TEST(ChunkPath, ARefusedEncoderLeavesNoneButKeepsTheStatistics) {
  TestConverter converter = ToPcm(CdFormat);
  converter.Convert(CdHeader, Bytes(40));
  for (const int type : {9, 21, 25, 30, 40, 41, 45, 46, 99, -1}) {
    EXPECT_EQ(converter.TryInit(CodecType{type}), FileFormatError) << type;
  }
  // 0x10002 becomes 2 when cut to 16 bits, so the channel count has to be checked before it is
  // narrowed for a wave header.
  for (const PcmFormat& format : std::initializer_list<PcmFormat>{
           {0, 2}, {-8000, 2}, {8000, 0}, {8000, 19}, {8000, 0x10002}, {8000, 2, 20}}) {
    converter->SetFormatPCM(format.SampleRate, format.Channels, format.BitsPerSample, 0);
    EXPECT_EQ(converter.TryInit(), FileFormatError);
  }
  // The same chunk was accepted before the failed starts. It is refused now because the earlier
  // encoder is not kept as a fallback, while its 40 bytes stay on record.
  EXPECT_EQ(converter.TryConvert(CdHeader, Bytes(4)).Code, FileFormatError);
  EXPECT_EQ(converter.Output().Size, 40);

  // Asking for no codec is refused like the others, but it also clears the statistics.
  EXPECT_EQ(converter.TryInit(CodecType::None), FileFormatError);
  EXPECT_EQ(converter.Output(), AudioInfo{});
}

TEST(ChunkPath, SettingsWaitForInitConverter) {
  TestConverter converter = ToPcm(CdFormat);
  // Set after the converter was started, so the running stream must still come out in the CD
  // format and byte for byte the same.
  converter->SetFormatPCM(8000, 1, 8, 0);
  const Wave output = converter.Convert(CdHeader, Bytes{1, 2, 3, 4});
  EXPECT_EQ(output.Format, CdHeader);
  EXPECT_EQ(output.Data, (Bytes{1, 2, 3, 4}));
}

TEST(ChunkPath, FourSettersLeaveTheCurrentTypeAlone) {
  TestConverter converter;
  converter->SetFormatGSM(8000);
  converter->SetFormatMSADPCM(8000, 1);
  converter->SetFormatIMAADPCM(8000, 1, 2);
  converter->SetFormatMP2(44100, 192, 2);
  converter.Init();
  // No setter that selects a type was called, so the converter starts with its default, PCM in the
  // CD format. By contrast, SetFormatALAW in an earlier test is enough to make Init choose A-law.
  EXPECT_EQ(converter.End().Format, CdHeader);
}

}  // namespace
}  // namespace tonvert::test
