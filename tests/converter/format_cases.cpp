/*
 * Builds the rows that the stream tests run over. A row either sets up the converter through
 * Choose, so that Encoder can write the format, or brings a finished stream through ForeignStream.
 * Stream hides the difference: it prefers the foreign stream and otherwise encodes tones in the
 * row's own PCM format. FormatCases puts the library rows behind these where they are built.
 */
#include "tests/converter/format_cases.h"

namespace tonvert::test {
namespace {

// Dividing by 32768 maps the 16-bit range onto -1 up to just below 1, so 16384 becomes 0.5. The
// only row that uses this is left out on Windows, where the attribute prevents an unused-function
// warning.
[[maybe_unused]] Wave FloatStream() {
  const PcmFormat format = {48000, 6, 32, 0x60F, true};
  std::vector<float> samples;
  for (const int16_t sample : Tones(format, 12000)) samples.push_back(sample / 32768.0f);
  return {WaveFormat::FromPcm(format), ToBytes(AsBytes(std::span(samples)))};
}

// MaxPadding follows from the block size. In Lpcm20Bits a frame is 3 * 20 bits, or 7.5 bytes, so a
// 15-byte block holds two frames and an odd count leaves one frame to fill.
std::vector<FormatCase> OwnFormatCases() {
  return {
      {.Name = "Pcm",
       .Format = {48000, 6, 16, 0x60F},
       .Choose = [](auto& converter) { converter->SetFormatPCM(48000, 6, 16, 0x60F); },
       .IsLossless = true},
      {.Name = "Alaw",
       .Format = {8000, 2},
       .Choose = [](auto& converter) { converter->SetFormatALAW(8000, 2); }},
      {.Name = "Ulaw",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatULAW(8000, 1); }},
      {.Name = "PcmBigEndian",
       .Format = {48000, 6},
       .Choose = ChooseByWaveFormat({WaveTag::PcmBigEndian, 6, 48000, 0, 12, 16}),
       .IsLossless = true},
      {.Name = "Lpcm",
       .Format = {48000, 2},
       .Choose = ChooseByWaveFormat({WaveTag::Lpcm, 2, 48000, 0, 4, 16}),
       .IsLossless = true},
      {.Name = "Lpcm20Bits",
       .Format = {48000, 3},
       .Choose = ChooseByWaveFormat({WaveTag::Lpcm, 3, 48000, 0, 15, 20}),
       .MaxPadding = 1},
      {.Name = "Vox",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatVOX(8000); },
       .MaxPadding = 1,
       .FindsFramesAgain = false},
      {.Name = "MsAdpcm",
       .Format = {22050, 2},
       .Type = CodecType::MsAdpcm,
       .Choose = [](auto& converter) { converter->SetFormatMSADPCM(22050, 2); },
       .MaxPadding = 1011},
      {.Name = "ImaQuickTime",
       .Format = {22050, 2},
       .Type = CodecType::ImaAdpcm,
       .Choose = [](auto& converter) { converter->SetFormatIMAADPCM(22050, 2, 1); },
       .MaxPadding = 63},
      {.Name = "ImaWave",
       .Format = {22050, 2},
       .Type = CodecType::ImaAdpcm,
       .Choose = [](auto& converter) { converter->SetFormatIMAADPCM(22050, 2, 2); },
       .MaxPadding = 1016},
      {.Name = "ImaStreamed",
       .Format = {8000, 1},
       .Type = CodecType::ImaAdpcm,
       .Choose = [](auto& converter) { converter->SetFormatIMAADPCM(8000, 2, 3); },
       .ChunkIsPacket = true,
       .FindsFramesAgain = false},
#ifndef _WIN32  // the driver comes with our own ACM
      {.Name = "ExtensibleFloat", .Format = {48000, 6, 16, 0x60F}, .ForeignStream = FloatStream},
#endif
      // Any bytes are a packet of this layout.
      {.Name = "ImaBitPacked",
       .Format = {22050, 2},
       .ForeignStream =
           [] {
             return Wave{{WaveTag::ImaBitPacked, 2, 22050}, Noise(8000)};
           },
       .ChunkIsPacket = true,
       .FindsFramesAgain = false},
      {.Name = "Musepack",
       .Format = CdFormat,
       .Choose = [](auto& converter) { converter->SetFormatMPC(44100, 2, 5); },
       .MaxPadding = 2 * 1152 - 1},
  };
}

}  // namespace

// Choose comes before Init, which sets up the conversion from the stored settings. A row with only
// a ForeignStream has an empty Choose, and calling that throws std::bad_function_call.
TestConverter FormatCase::Encoder() const {
  TestConverter converter;
  Choose(converter);
  converter.Init(Type);
  return converter;
}

// A foreign stream has its own length, so milliseconds is ignored there. Multiplying first keeps
// the integer division exact enough: 22050 * 500 / 1000 gives 11025 frames.
std::optional<Wave> FormatCase::Stream(int milliseconds) const {
  if (ForeignStream) return ForeignStream();
  return Encoder().ConvertStream(
      PcmWave(Format, Tones(Format, Format.SampleRate * milliseconds / 1000)));
}

std::vector<FormatCase> FormatCases() {
  std::vector<FormatCase> cases = OwnFormatCases();
#if TONVERT_WITH_LIBRARIES
  for (FormatCase& format : LibraryFormatCases()) cases.push_back(std::move(format));
#endif
  return cases;
}

// The format is captured by value because the function outlives the argument, which is a temporary
// in the rows.
std::function<void(TestConverter&)> ChooseByWaveFormat(const WaveFormat& format) {
  return [format](TestConverter& converter) { converter.SetWaveFormat(format); };
}

}  // namespace tonvert::test
