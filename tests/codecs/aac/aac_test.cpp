/*
 * Checks the AAC encoder and decoder mostly against each other, with streams made on the spot and
 * one sample file. EncodeTones makes the usual LC stream, which tests then join, strip of headers
 * or surround with junk. DecoderFor gives a maker instead of a decoder, so that a helper can start
 * afresh as often as it needs. Expected sizes are products of frames, FrameLength and channels,
 * because the decoder is to return exactly the samples that were encoded.
 */
#include <gtest/gtest.h>

#include <random>

#include "codecs/aac/aac_decoder.h"
#include "codecs/aac/aac_encoder.h"
#include "core/format_error.h"
#include "core/samples.h"
#include "tests/support/codec_checks.h"
#include "tests/support/files.h"

namespace tonvert::test {
namespace {

using AAC_DECODER::AacDecoderParams;
using AAC_DECODER::CAACDecoder;
using AAC_ENCODER::CAACEncoder;

constexpr size_t FrameLength = 1024;

const Bytes CdConfig = {0x12, 0x10};  // LC, 44100 Hz, stereo

// The lambda holds copies of its arguments, so the maker stays valid when `config` was a temporary
// such as {}.
DecoderMaker DecoderFor(const Bytes& config, int32_t sampleRate = 44100, int32_t channels = 2) {
  return [=] {
    return std::make_unique<CAACDecoder>(AacDecoderParams{channels, sampleRate, config});
  };
}

// The stream is LC whatever `params` asks for. The tones follow the encoder's InputFormat, since
// the encoder may choose another layout than the one requested.
Bytes EncodeTones(AacEncoderParams params, size_t frames = 30) {
  params.ObjectType = AacObjectType::Lc;
  CAACEncoder encoder(params);
  return EncodeStream(encoder, Tones(encoder.InputFormat(), frames * FrameLength));
}

TEST(AacEncoder, RefusesWhatItCannotCode) {
  // Each case changes one field and leaves the others at their defaults, so a refusal can come
  // only from that field. A new case should do the same.
  const AacEncoderParams cases[] = {{.Channels = 0},
                                    {.Channels = 9},
                                    {.SampleRate = 44000},
                                    {.SampleRate = 7350},
                                    {.Bitrate = -1},
                                    {.ObjectType = AacObjectType::Ssr},
                                    {.ObjectType = AacObjectType{0}},
                                    {.MpegVersion = AacMpegVersion{2}}};
  for (const AacEncoderParams& params : cases) EXPECT_THROW(CAACEncoder{params}, FormatError);
}

TEST(AacEncoder, StatesWhatItCodes) {
  EXPECT_EQ(CAACEncoder({.ObjectType = AacObjectType::Lc}).Params().DecoderSpecificInfo, CdConfig);

  // Seven channels become eight, with the mask of 7.1. A caller must therefore feed what
  // InputFormat states, not what it asked for.
  const CAACEncoder encoder({.Channels = 7, .SampleRate = 48000, .ObjectType = AacObjectType::Ltp});
  EXPECT_EQ(encoder.InputFormat(), (PcmFormat{48000, 8, 16, 0x63F}));
  EXPECT_EQ(encoder.Params().Channels, 8);
  EXPECT_EQ(encoder.Params().ChannelMask, 0x63Fu);
  EXPECT_EQ(encoder.Params().MpegVersion, AacMpegVersion::Mpeg4);
  EXPECT_EQ(encoder.Params().DecoderSpecificInfo, (Bytes{0x21, 0xB8}));

  // The second byte of an ADTS header holds the version bit, 0x08: set in 0xF9 for MPEG-2, clear
  // in 0xF1 for MPEG-4.
  EXPECT_EQ(EncodeTones({.MpegVersion = AacMpegVersion::Mpeg2}, 1).at(1), 0xF9);
  EXPECT_EQ(EncodeTones({.MpegVersion = AacMpegVersion::Mpeg4}, 1).at(1), 0xF1);
}

TEST(AacEncoder, FollowsTheBitrateOrElseTheQuality) {
  // 43 frames of 1024 samples, at 4 bytes for a stereo pair, last about one second at 44100 Hz. A
  // bitrate of 96 kbit/s should thus give about 96000 / 8 = 12000 bytes.
  const Bytes noise = Noise(43 * FrameLength * 4);
  const auto sizeWith = [&](int32_t bitrate, int32_t quality) {
    CAACEncoder encoder({.Bitrate = bitrate, .QuantizerQuality = quality, .WriteAdts = false});
    return EncodeStream(encoder, noise).size();
  };
  EXPECT_NEAR(sizeWith(96, 10), 12000, 1500);
  // With a bitrate set, the quality has no effect. A bitrate of 0 hands control to the quality,
  // and 200 must then take over half as much again as 50.
  EXPECT_EQ(sizeWith(96, 10), sizeWith(96, 500));
  EXPECT_GT(sizeWith(0, 200), sizeWith(0, 50) * 3 / 2);
}

TEST(AacEncoder, MainIsMoreThanALabel) {
  const auto framesOf = [](AacObjectType objectType) {
    // Without ADTS headers, because their profile field would make the streams differ even if the
    // coded frames were the same.
    CAACEncoder encoder({.Bitrate = 64, .ObjectType = objectType, .WriteAdts = false});
    return EncodeStream(encoder, Tones(CdFormat, 20 * FrameLength));
  };
  EXPECT_TRUE(framesOf(AacObjectType::Main) != framesOf(AacObjectType::Lc));
}

// The fuzzer found PCM on which libavcodec's intensity stereo took a step between two positions
// that it cannot code, and aborted. About one in eight small variants of it did the same.
TEST(AacEncoder, FinishesWherePositionsOfIntensityStereoWouldJumpTooFar) {
  constexpr int16_t Pattern[] = {0,     0,    4,     8061, 4,      0,    -511,   -15617,
                                 32503, 126,  26447, 3,    -21436, 0,    7,      513,
                                 9984,  1792, 256,   2,    39,     2,    16639,  0,
                                 0,     4,    8061,  4,    0,      -511, -15617, 32503};
  // 192 * 32 = 6144 interleaved values, which is 3072 for each channel, or exactly three frames.
  constexpr size_t Repeats = 192;
  Samples clip;
  for (size_t i = 0; i < Repeats; ++i) {
    clip.insert(clip.end(), std::begin(Pattern), std::end(Pattern));
  }

  std::vector<Samples> variants = {clip};
  for (const int percent : {25, 50, 80, 95, 120}) {
    Samples scaled;
    for (const int sample : clip) {
      // Louder variants would leave the 16-bit range: 32503 at 120 % is 39003, which is held at
      // 32767.
      scaled.push_back(static_cast<int16_t>(Sample<16>::Saturate(sample * percent / 100)));
    }
    variants.push_back(scaled);
  }
  for (const size_t frames : {1, 2, 5, 11}) {
    // Two zeros for each step keep left and right in their places. As many values are dropped at
    // the end, so the length stays the same while the frame boundaries move through the pattern.
    Samples shifted(2 * frames);
    shifted.insert(shifted.end(), clip.begin(), clip.end() - std::ssize(shifted));
    variants.push_back(shifted);
  }
  // The fixed seed gives the same variants in every run, so the variant number in a failure
  // message can be used to repeat it.
  std::minstd_rand random(1);
  for (int variant = 0; variant < 8; ++variant) {
    Samples changed = clip;
    for (int change = 0; change < 4; ++change) {
      changed[random() % changed.size()] = static_cast<int16_t>(random());
    }
    variants.push_back(changed);
  }

  // The 18 variants, 1 + 5 + 4 + 8, run with two channel counts and three bitrates: 108 encodings.
  for (const int32_t channels : {1, 2}) {
    for (const int32_t bitrate : {64, 128, 192}) {
      for (size_t variant = 0; variant < variants.size(); ++variant) {
        SCOPED_TRACE(testing::Message()
                     << channels << " channels, " << bitrate << " kbit/s, variant " << variant);
        CAACEncoder encoder({.Channels = channels,
                             .Bitrate = bitrate,
                             .ObjectType = AacObjectType::Lc,
                             .MpegVersion = AacMpegVersion::Mpeg4,
                             .WriteAdts = false});
        const Samples& stereo = variants[variant];
        const Samples pcm = channels == 1 ? OneChannel(stereo, 2, 1) : stereo;
        // An abort would end the whole test program, so getting here is already the main result.
        EXPECT_FALSE(EncodeStream(encoder, pcm).empty());
      }
    }
  }
}

TEST(Aac, DecodesItsOwnStreamsRawOrWithAdtsHeaders) {
  for (const uint32_t mask : {0x1, 0x3, 0x7, 0xB, 0x107, 0x33, 0x37, 0x3F, 0x63F}) {
    const int channels = CountSpeakers(mask);
    for (const bool writeAdts : {false, true}) {
      SCOPED_TRACE(testing::Message() << mask << (writeAdts ? " ADTS" : " raw"));
      CAACEncoder encoder({.Channels = channels,
                           .ChannelMask = mask,
                           .SampleRate = 22050,
                           .Bitrate = 64 * channels,
                           .WriteAdts = writeAdts});
      const PcmFormat format = encoder.InputFormat();
      const Samples tones = Tones(format, 8 * FrameLength);
      const DecodedStream decoded =
          DecodeAtAnyCut(DecoderFor(encoder.Params().DecoderSpecificInfo, 22050, channels),
                         EncodeStream(encoder, tones, 1000));
      ASSERT_EQ(decoded.Formats.size(), 1u);
      EXPECT_EQ(decoded.Formats[0].Normalized(), (PcmFormat{22050, channels, 16, mask}));
      EXPECT_EQ(decoded.Pcm16().size(), tones.size());
      EXPECT_GT(Snr(tones, decoded.Pcm16()), 12);  // two of eight channels swapped leave 3 dB
    }
  }
}

TEST(AacDecoder, FindsTheRateWhateverTheConfiguration) {
  const Bytes adts = EncodeTones({.SampleRate = 48000}, 5);
  const Bytes raw = EncodeTones({.SampleRate = 48000, .WriteAdts = false}, 5);
  // One programme, LC at 48000 Hz, of one pair at the front.
  Bytes adif = raw;
  adif.insert(adif.begin(), {'A', 'D', 'I', 'F', 0x10, 0x3E, 0x80, 0, 0x09, 0x88, 0, 0, 0x40, 0});

  const struct {
    const char* What;
    const Bytes& Stream;
    Bytes Config;
    // The streams are all at 48000 Hz, and a header within the stream overrides whatever the
    // decoder was told. For raw frames the rate of the outer header wins over the configuration,
    // 48000 over the 44100 of CdConfig, unless it is 0.
    int32_t HeaderRate;
  } cases[] = {{"ADTS without one", adts, {}, 0},
               {"ADTS against another", adts, CdConfig, 44100},
               {"ADTS against nonsense", adts, {0, 0, 0}, 44100},
               {"ADIF against another", adif, CdConfig, 44100},
               {"five bytes", raw, {0x11, 0x90, 0x56, 0xE5, 0x00}, 48000},
               {"no rate in the header", raw, {0x11, 0x90}, 0},
               {"the header's rate against it", raw, CdConfig, 48000}};
  // Decoded with nothing told in advance. The frames are the same in each stream, so the PCM must
  // match to the byte.
  const Bytes expected = DecodeStream(*DecoderFor({})(), adts).Pcm;
  for (const auto& c : cases) {
    const DecodedStream decoded = DecodeAtAnyCut(DecoderFor(c.Config, c.HeaderRate), c.Stream);
    EXPECT_EQ(decoded.Formats, (std::vector<PcmFormat>{{48000, 2, 16, 0x3}})) << c.What;
    EXPECT_TRUE(decoded.Pcm == expected) << c.What;
  }
}

TEST(AacDecoder, DecodesEveryRawBlockOfAnAdtsFrame) {
  // The encoder gives one frame more than it is fed, so 9 become 10, and the loop below uses them
  // up: 3 + 1 + 4 + 2.
  const Bytes plain = EncodeTones({}, 9);
  for (const bool hasCrc : {false, true}) {
    const Bytes crc(hasCrc ? 2 : 0, 0xA5);  // not checked
    Bytes stream;
    ByteView rest = plain;
    for (const size_t rawBlocks : {3, 1, 4, 2}) {
      AdtsHeader header = AdtsHeader::Parse(rest).value();
      // With a CRC the body starts with two bytes for each block, left at zero here: 6 for three
      // blocks. Without one, `crc` is empty and nothing is added.
      Bytes body(rawBlocks * crc.size());
      for (size_t block = 0; block < rawBlocks; ++block) {
        const size_t size = AdtsHeader::Parse(rest).value().FrameSize;
        Append(body, rest.first(size).subspan(AdtsHeader::Size));
        // A block has a checksum of its own only where the frame holds several.
        if (rawBlocks > 1) Append(body, crc);
        rest = rest.subspan(size);
      }
      // The first frame's version and configuration are kept, but the size and block count must
      // describe the merged frame, or the decoder would look for the next header in the wrong
      // place.
      header = {header.MpegVersion, header.Config, AdtsHeader::Size + body.size(), rawBlocks,
                hasCrc};
      Append(stream, Join({header.Bytes(), body}));
    }
    EXPECT_TRUE(DecodeAtAnyCut(DecoderFor({}), stream).Pcm ==
                DecodeStream(*DecoderFor({})(), plain).Pcm)
        << hasCrc;
  }
}

TEST(AacDecoder, CountsJunkAndEstimatesTheBitrate) {
  Bytes stream = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 2, 0xFF, 0xF1};           // a tag
  Append(stream, Bytes{1, 2, 3, 0xFF, 0xF1, 0x50, 0x80, 0x02, 0x1F, 0xFC});  // with a false header
  const Bytes frames = EncodeTones({.SampleRate = 48000}, 42);
  Append(stream, frames);

  CAACDecoder decoder({});
  EXPECT_EQ(DecodeStream(decoder, stream, 3).Pcm16().size(), 42 * FrameLength * 2);
  const DecoderInfo info = decoder.Info();
  EXPECT_EQ(info.Name, "AAC");
  // One for each byte of junk behind the tag. The tag's own twelve bytes are not counted, even
  // though its last two look like the start of a header.
  EXPECT_EQ(info.ErrorFrames, 10);
  EXPECT_EQ(info.Bitrate, static_cast<int>(frames.size() * 8 / (43 / 43.07) / 1000) * 1000);
}

TEST(AacDecoder, FindsAdtsBehindJunkThatItTriedAsRawFrames) {
  Bytes stream(333);
  Append(stream, EncodeTones({}, 5));
  // With a configuration the decoder can try the zeros as raw frames. It must still give that up
  // at the first header, lose none of the five frames and count each byte of junk once.
  const auto decoder = DecoderFor(CdConfig)();
  EXPECT_EQ(DecodeStream(*decoder, stream).Pcm16().size(), 5 * FrameLength * 2);
  EXPECT_EQ(decoder->Info().ErrorFrames, 333);
}

TEST(AacDecoder, FollowsAChangeOfFormat) {
  Bytes stream = EncodeTones({.Channels = 6, .SampleRate = 48000}, 3);
  Append(stream, EncodeTones({}, 3));
  const DecodedStream decoded = DecodeAtAnyCut(DecoderFor({}), stream);
  EXPECT_EQ(decoded.Formats, (std::vector<PcmFormat>{{48000, 6, 16, 0x3F}, CdFormat}));
  // Nothing may be lost where the streams meet: 3 * 1024 * 6 = 18432 values, then 3 * 1024 * 2 =
  // 6144.
  EXPECT_EQ(decoded.Pcm16().size(), 3 * FrameLength * (6 + 2));
}

TEST(AacDecoder, SurvivesBadData) {
  ExpectRecoveryFromDamage(DecoderFor(CdConfig), EncodeTones({}), 50);
  ExpectRecoveryFromDamage(DecoderFor(CdConfig), EncodeTones({.WriteAdts = false}), 50);
  // Without a configuration the decoder has to look for headers; with one it can also try noise as
  // raw frames. Both ways need the run.
  ExpectNoiseToPass(DecoderFor({}), 8200);
  ExpectNoiseToPass(DecoderFor(CdConfig), 8200);
}

TEST(AacDecoder, DecodesSbrAndParametricStereo) {
  const auto stream = ReadSample("he-aac.aac");
  if (!stream) GTEST_SKIP() << "no sample streams";
  const DecodedStream decoded = DecodeAtAnyCut(DecoderFor({}), *stream);
  EXPECT_EQ(decoded.Formats, (std::vector<PcmFormat>{{16000, 2, 16, 0x3}}));

  const Samples reference = ToSamples(ReadSample("he-aac.pcm").value());
  // The reference has one more frame at its start than our decoder delivers. SBR doubles a frame
  // to 2048 samples, which in two channels makes 4096 values.
  const SampleView expected = SampleView(reference).subspan(2 * FrameLength * 2);
  EXPECT_EQ(decoded.Pcm16().size(), expected.size());
  EXPECT_GT(Snr(expected, decoded.Pcm16()), 50);
}

}  // namespace
}  // namespace tonvert::test
