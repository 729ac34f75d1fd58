// Every kind of file, from the command line to the disk and back.
#include <cmath>
#include <numbers>

#include "tests/examples/sample_host.h"

namespace tonvert::test {
namespace {

constexpr double Frequency = 440;
// Names each case in the test's output. GoogleTest accepts only letters, digits and underscores
// here, and no name twice in a suite.
constexpr auto CaseName = [](const auto& info) { return info.param.Name; };

// The share of the power in the middle of the first channel that is the tone's.
double Purity(SampleView samples, const PcmFormat& format) {
  const Samples all = OneChannel(samples, format.Channels, 0);
  // An eighth of the samples, from the halfway point on, stays clear of the silence and the
  // transients that codecs add at both ends.
  const SampleView middle = SampleView(all).subspan(all.size() / 2, all.size() / 8);
  // The level is a peak relative to full scale. Times 32768 it is in 16-bit steps, and divided by
  // the root of 2 it is the RMS of a sine, comparable with Rms().
  const double toneRms =
      ToneLevel(middle, format.SampleRate, Frequency) * 32768 / std::numbers::sqrt2;
  return std::pow(toneRms / Rms(middle), 2);
}

void ExpectOneSecondOfTheTone(SampleView samples, const PcmFormat& format) {
  const double seconds = static_cast<double>(samples.size()) / format.Channels / format.SampleRate;
  // Accepts 0.999 to 1.121 s: next to nothing may be lost, but codecs may pad to whole frames and
  // add their delay. A wrong length returns here, before Purity() measures a stretch that may be
  // empty.
  ASSERT_NEAR(seconds, 1.06, 0.061);
  // The tone's amplitude must be about 0.89 of the total RMS, as 0.89 squared is 0.8. Lossy codecs
  // pass, while noise, wrong byte order or swapped nibbles do not.
  EXPECT_GT(Purity(samples, format), 0.8);
}

// Says whether FFmpeg decodes the file as a second opinion, or only the host itself reads it back.
enum class Reader { OnlyOurs, AlsoFfmpeg };

// What one second of a tone in CD format becomes.
struct OutputCase {
  std::string Name;
  std::string Extension;
  std::string Options;
  // What the host must report when it reads the file back. It can differ from the CD source
  // without an option that asks for it: G729 ends up at 8000 Hz with one channel.
  PcmFormat Format;
  Reader ReadBy;
};

// To cover another format, add a row. The mask 0x60F stands for front left, right and centre, LFE
// and the two side speakers.
const OutputCase OutputCases[] = {
    {"Pcm", "wav", "", {44100, 2}, Reader::AlsoFfmpeg},
    {"Pcm24", "wav", "--bits 24 --rate 48000 --channels 6", {48000, 6, 24}, Reader::AlsoFfmpeg},
    {"PcmBigEndian", "wav", "--format pcm-be", {44100, 2}, Reader::OnlyOurs},
    {"Lpcm", "wav", "--format lpcm --bits 24", {44100, 2, 24}, Reader::OnlyOurs},
    {"Alaw", "wav", "--format alaw", {44100, 2}, Reader::AlsoFfmpeg},
    {"Ulaw", "wav", "--format ulaw --rate 8000 --channels 1", {8000, 1}, Reader::AlsoFfmpeg},
    {"MsAdpcm", "wav", "--format msadpcm", {44100, 2}, Reader::AlsoFfmpeg},
    {"Ima", "wav", "--format ima", {44100, 2}, Reader::AlsoFfmpeg},
    {"ImaQuickTime", "wav", "--format ima-qt", {44100, 2}, Reader::OnlyOurs},
    {"Vox", "wav", "--format vox", {44100, 1}, Reader::OnlyOurs},
    {"G721", "wav", "--format g721 --rate 8000", {8000, 1}, Reader::OnlyOurs},
    {"G723", "wav", "--format g723 --rate 8000 --bits 3", {8000, 1}, Reader::OnlyOurs},
    {"G726", "wav", "--format g726", {44100, 1}, Reader::OnlyOurs},
    {"G729", "wav", "--format g729", {8000, 1}, Reader::OnlyOurs},
    {"Gsm", "wav", "--format gsm --rate 8000", {8000, 1}, Reader::AlsoFfmpeg},
    {"Alac", "wav", "--format alac", {44100, 2}, Reader::OnlyOurs},
    {"Mp3", "mp3", "", {44100, 2}, Reader::AlsoFfmpeg},
    {"Mp3Vbr", "mp3", "--quality 2", {44100, 2}, Reader::AlsoFfmpeg},
    {"Mp2", "mp2", "--rate 48000", {48000, 2}, Reader::AlsoFfmpeg},
    {"Aac", "aac", "--bitrate 96", {44100, 2}, Reader::AlsoFfmpeg},
    {"Ac3", "ac3", "--channels 6", {44100, 6, 16, 0x60F}, Reader::AlsoFfmpeg},
    {"Flac", "flac", "", {44100, 2}, Reader::AlsoFfmpeg},
    {"Vorbis", "ogg", "--quality 0", {44100, 2}, Reader::AlsoFfmpeg},
    {"Musepack", "mpc", "", {44100, 2}, Reader::OnlyOurs},
    {"AmrNarrowBand", "amr", "--rate 8000", {8000, 1}, Reader::AlsoFfmpeg},
    {"AmrWideBand", "amr", "--mode 6", {16000, 1}, Reader::AlsoFfmpeg},
};

// SampleHost already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class Output : public SampleHost, public testing::WithParamInterface<OutputCase> {};

TEST_P(Output, HoldsTheAudio) {
  const auto& [name, extension, options, format, readBy] = GetParam();
  // As many frames as the sample rate, which is one second.
  const Bytes tone = ToBytes(Tone(CdFormat, CdFormat.SampleRate, Frequency));
  const Bytes file = Convert(PcmWav(CdFormat, tone), "wav", extension, options);

  // Two conversions are needed: this one without options shows the format as the host finds it,
  // and the next one forces the 16 bits that Purity() expects.
  EXPECT_EQ(ToWave(file, extension).Format.ToPcm().Normalized(), format.Normalized());
  ExpectOneSecondOfTheTone(ToSamples(ToWave(file, extension, "--bits 16").Data), format);
  // A mistake made alike in writing and reading would cancel out above. FFmpeg's decoder does not
  // share it.
  if (readBy == Reader::AlsoFfmpeg) {
    ExpectOneSecondOfTheTone(ToSamples(FfmpegDecode(file, extension)), format);
  }
}

INSTANTIATE_TEST_SUITE_P(SampleHost, Output, testing::ValuesIn(OutputCases), CaseName);

// A file that FFmpeg makes from audio of the format that the host must find again.
struct InputCase {
  std::string Name;
  std::string Extension;
  std::string FfmpegOptions;
  // Also describes the audio given to FFmpeg, except for the bits per sample.
  PcmFormat Format;
};

const InputCase InputCases[] = {
    {"Pcm24", "wav", "-c:a pcm_s24le", {96000, 6, 24, 0x60F}},
    {"Float", "wav", "-c:a pcm_f32le", {48000, 2}},
    {"Alaw", "wav", "-c:a pcm_alaw", {8000, 1}},
    {"MsAdpcm", "wav", "-c:a adpcm_ms", {22050, 2}},
    {"Ima", "wav", "-c:a adpcm_ima_wav", {22050, 2}},
    {"Gsm", "wav", "-c:a libgsm_ms", {8000, 1}},
    {"Mp3InWav", "wav", "-c:a libmp3lame", {32000, 2}},
    {"Mp3", "mp3", "", {22050, 1}},
    {"Mp2", "mp2", "", {48000, 2}},
    {"Aac", "aac", "", {48000, 6}},
    {"Ac3", "ac3", "", {48000, 3, 16, 0x7}},
    {"Flac", "flac", "-sample_fmt s32", {88200, 1, 24}},
    {"Vorbis", "ogg", "-c:a libvorbis", {32000, 3, 16, 0x7}},
    {"Dts", "dts", "-strict experimental", {48000, 2}},
    {"Mlp", "mlp", "-strict experimental", {48000, 2}},
};

class Input : public SampleHost, public testing::WithParamInterface<InputCase> {};

TEST_P(Input, KeepsItsFormat) {
  const auto& [name, extension, ffmpegOptions, format] = GetParam();
  PcmFormat source = format;
  // The tone is made of 16-bit samples, and FFmpeg widens them where the case asks for it: Pcm24
  // goes in with 16 bits and must be found with 24.
  source.BitsPerSample = 16;
  const Bytes tone = ToBytes(Tone(source, source.SampleRate, Frequency));
  const Bytes file = FfmpegEncode(source, tone, ffmpegOptions, extension);

  EXPECT_EQ(ToWave(file, extension).Format.ToPcm().Normalized(), format.Normalized());
  ExpectOneSecondOfTheTone(ToSamples(ToWave(file, extension, "--bits 16").Data), format);
}

INSTANTIATE_TEST_SUITE_P(SampleHost, Input, testing::ValuesIn(InputCases), CaseName);

// One source exceeds what most of the codecs take and the other falls below it. So 96000 Hz
// becomes 48000 for MP3 but stays for AAC, and 7000 Hz rises to the lowest rate allowed, such as
// 16000 for MP2 and 32000 for AC-3.
TEST_F(SampleHost, ChoosesTheNearestFormatThatAnOutputAllows) {
  const PcmFormat studio = {96000, 8};
  const PcmFormat old = {7000, 1};
  const struct {
    PcmFormat Input;
    std::string Extension;
    PcmFormat Output;
  } cases[] = {
      {studio, "mp3", {48000, 2}}, {old, "mp3", {8000, 1}},     {studio, "mp2", {48000, 2}},
      {old, "mp2", {16000, 1}},    {studio, "ac3", {48000, 6}}, {old, "ac3", {32000, 1}},
      {studio, "aac", {96000, 8}}, {old, "aac", {8000, 1}},     {studio, "ogg", studio},
      {old, "ogg", old},           {studio, "amr", {16000, 1}}, {old, "amr", {8000, 1}},
      {studio, "flac", studio},    {old, "mpc", {44100, 2}},
  };
  for (const auto& [input, extension, output] : cases) {
    SCOPED_TRACE(extension + " from " + std::to_string(input.SampleRate));
    const Bytes file = Convert(TonesWav(input, 5000), "wav", extension);
    const WaveFormat found = ToWave(file, extension).Format;
    // Only the rate and the channel count are compared, because the bits per sample are not what
    // is chosen here.
    EXPECT_EQ(found.SampleRate(), output.SampleRate);
    EXPECT_EQ(found.nChannels, output.Channels);
  }
}

TEST_F(SampleHost, LosslessOutputsKeepEverySample) {
  const struct {
    std::string Extension;
    std::string Options;
    PcmFormat Format;
  } cases[] = {
      {"flac", "", {44100, 1, 8}},
      {"flac", "", {96000, 6, 24, 0x60F}},
      {"flac", "", {48000, 5, 16, 0x607}},
      {"wav", "--format alac", {48000, 6, 16, 0x60F}},
      {"wav", "--format pcm-be", {48000, 4, 32, 0x107}},
  };
  for (const auto& [extension, options, format] : cases) {
    // Full scale, where a mixer in the way would turn the block down.
    Bytes pcm = Noise(5001 * format.FrameBytes());
    // In little-endian 16-bit audio the bytes 00 80 are -32768, the lowest value. Even the
    // smallest case, with frames of one byte, has more than these 1000 bytes.
    for (size_t i = 0; i < 1000; ++i) pcm[i] = i % 2 == 0 ? 0 : 0x80;
    const Bytes file = Convert(PcmWav(format, pcm), "wav", extension, options);
    EXPECT_TRUE(ToWave(file, extension).Data == pcm) << options << " " << format.SampleRate;
  }
}

TEST_F(SampleHost, CompletesTheHeaderOfAVariableRateMp3) {
  Samples audio(3 * CdFormat.SampleRate * 2);  // the first frames' bit rate is far from the average
  // 44100 * 4 bytes are one second of 16-bit stereo. After the three silent seconds above, the
  // file lasts four.
  const Samples noise = ToSamples(Noise(CdFormat.SampleRate * 4));
  audio.insert(audio.end(), noise.begin(), noise.end());
  const Bytes mp3 = Convert(PcmWav(CdFormat, ToBytes(audio)), "wav", "mp3", "--quality 4");
  // Allows 4.00 to 4.10 s. Without a completed header, a reader has to estimate the length from
  // the bit rate of the silent first frames, and misses by far.
  EXPECT_NEAR(std::stod(Ffprobe(mp3, "mp3", "format=duration")), 4.05, 0.05);
}

TEST_F(SampleHost, BitrateAndQualitySetTheSize) {
  // One second of noise, which hardly compresses, so the encoders use up the rate they are given.
  const Bytes noise = PcmWav(CdFormat, Noise(CdFormat.SampleRate * 4));
  const auto size = [&](const std::string& extension, const std::string& options) {
    return static_cast<double>(Convert(noise, "wav", extension, options).size());
  };
  for (const std::string extension : {"mp3", "mp2", "aac", "ac3", "ogg"}) {
    // 160 kbit/s are 160 * 125 = 20000 bytes for this second. A ratio of 0.8 to 1.4 leaves room
    // for headers, padding and loose rate control.
    EXPECT_NEAR(size(extension, "--bitrate 160") / (160 * 125), 1.1, 0.3) << extension;
  }
  // MP3 counts the other way round: 0 is its best quality and gives the largest file, while for
  // Vorbis and Musepack a higher number means more bytes.
  EXPECT_GT(size("mp3", "--quality 0"), 1.5 * size("mp3", "--quality 8"));
  EXPECT_GT(size("ogg", "--quality 8"), 1.5 * size("ogg", "--quality -1"));
  EXPECT_GT(size("mpc", "--quality 8"), 1.5 * size("mpc", "--quality 2.5"));
}

}  // namespace
}  // namespace tonvert::test
