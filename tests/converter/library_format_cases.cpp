/*
 * Supplies the rows for formats that need third-party codecs. Some are written by the converter
 * itself through Choose; for those it only reads, a row carries a function that encodes tones with
 * FFmpeg, reads a sample file or returns noise. These functions merely capture their arguments, so
 * the work is done when FormatCase::Stream calls them and not while the table is built. Delay and
 * MaxPadding state how far the decoded audio may differ in position and length from what went in.
 */
#include "tests/converter/format_cases.h"
#include "tests/support/tools.h"

namespace tonvert::test {
namespace {

// The masks carry one bit for each channel: six in 0x3F and three in 0x7. 0x3F places the surround
// pair at the back, whereas the 0x60F of the Ac3 row places it at the sides.
constexpr PcmFormat Surround = {48000, 6, 16, 0x3F};
constexpr PcmFormat ThreeFronts = {44100, 3, 16, 0x7};

using StreamMaker = std::function<std::optional<Wave>()>;

// Tones from FFmpeg's encoder, as a bare stream with this header or else as a WAV file.
StreamMaker FromFfmpeg(const PcmFormat& format, size_t frames, const char* options,
                       const char* extension = "wav", const WaveFormat& header = {}) {
  // The copy capture duplicates format and header, but of options and extension only the pointers,
  // so these must be string literals or otherwise outlive the row.
  return [=] {
    const Bytes file = FfmpegEncode(format, ToBytes(Tones(format, frames)), options, extension);
    // The default header has the tag Unknown, which means that the file is a WAV and brings its
    // own header. With a given tag, the whole file is taken as the stream, so the extension has to
    // name a container without a wrapper, such as "dts".
    return header.wFormatTag == WaveTag::Unknown ? ParseWav(file) : Wave{header, file};
  };
}

// Played twice, since a sample has too few packets to lose some and still tell.
StreamMaker FromSample(const char* name) {
  // The return type is spelled out because the two returns, std::nullopt and a Wave, have
  // different types. An absent sample gives no stream, on which the tests skip the row.
  return [=]() -> std::optional<Wave> {
    const std::optional<Bytes> file = ReadSample(name);
    if (!file) return std::nullopt;
    Wave wave = ParseWav(*file);
    // The data is copied first because appending a buffer to itself could reallocate it while it
    // is being read.
    Append(wave.Data, Bytes(wave.Data));
    return wave;
  };
}

}  // namespace

// The frame count given to FromFfmpeg fixes the length of those streams, whatever Stream is asked
// for: the 20000 frames of Mlp last about 0.45 s. MaxPadding mostly follows from the codec's
// frame. For Ac3, with 1536 samples a frame, it is 2 * 1536 - 257 = 2815, which together with the
// delay of 256 stays one sample short of two frames.
std::vector<FormatCase> LibraryFormatCases() {
  return {
      {.Name = "Mp3",
       .Format = CdFormat,
       .Choose = [](auto& converter) { converter->SetFormatMP3(44100, 128000, 2); },
       .Delay = 1105,
       .MaxPadding = 2 * 1152},
      {.Name = "Mp2",
       .Format = {48000, 1},
       .Type = CodecType::Mp2,
       .Choose = [](auto& converter) { converter->SetFormatMP2(48000, 128, 1); },
       .Delay = 481,
       .MaxPadding = 1152},
      {.Name = "OggVorbis",
       .Format = ThreeFronts,
       .Choose = [](auto& converter) { converter->SetFormatOggVorbis(44100, 3, 0, -1, -1, 400); }},
      {.Name = "Flac",
       .Format = ThreeFronts,
       .Choose = ChooseByWaveFormat({WaveTag::Flac, 3, 44100, 0, 1, 16}),
       .IsLossless = true},
      {.Name = "Dts",
       .Format = Surround,
       .ForeignStream = FromFfmpeg(Surround, 10000, "-strict -2", "dts", {WaveTag::Dts})},
      {.Name = "G721",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatG721(8000); },
       .MaxPadding = 127},
      {.Name = "G723",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatG723(8000, 3); },
       .MaxPadding = 127},
      {.Name = "G726",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatG726(8000, 2); },
       .MaxPadding = 127},
      {.Name = "G729",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatG729(8000); },
       .Delay = 40,
       .MaxPadding = 79},
      {.Name = "Gsm",
       .Format = {8000, 1},
       .Type = CodecType::Gsm,
       .Choose = [](auto& converter) { converter->SetFormatGSM(8000); },
       .MaxPadding = 319},
      {.Name = "AmrNb",
       .Format = {8000, 1},
       .Choose = [](auto& converter) { converter->SetFormatAMR(8000, 7); },
       .Delay = 40,
       .MaxPadding = 159},
      {.Name = "AmrWb",
       .Format = {16000, 1},
       .Choose = [](auto& converter) { converter->SetFormatAMR(16000, 8); },
       .Delay = 95,
       .MaxPadding = 319},
      {.Name = "G723_1",
       .Format = {8000, 1},
       .ForeignStream = FromFfmpeg({8000, 1}, 48000, "-c:a g723_1"),
       .FindsFramesAgain = false},
      // Any bytes are frames of some kind.
      {.Name = "Qcelp",
       .Format = {8000, 1},
       .ForeignStream =
           [] {
             return Wave{{WaveTag::Qcelp, 1, 8000}, Noise(8000)};
           }},
      // A decoder that goes on into a second stream also delivers the frame that primes it.
      {.Name = "Aac",
       .Format = {48000, 6, 16, 0x3F},
       .Choose = ChooseByWaveFormat({WaveTag::Aac, 6, 48000, 48000}),
       .MaxPadding = 2047},
      {.Name = "AacRaw",
       .Format = {22050, 1},
       .Choose =
           [](auto& converter) {
             // 6000 is in bytes, so the rate is 48 kbit/s. Turning the flag off leaves out the
             // ADTS header in front of each AAC frame, so the decoder has to manage without its
             // sync word and settings.
             converter.SetWaveFormat({WaveTag::Aac, 1, 22050, 6000});
             converter.SetFlag("WriteADTSHeaderAAC", false);
           },
       .MaxPadding = 2047},
      {.Name = "Ac3",
       .Format = {48000, 6, 16, 0x60F},
       .Choose = [](auto& converter) { converter->SetFormatAC3(48000, 448, 6, 0x60F); },
       .Delay = 256,
       .MaxPadding = 2 * 1536 - 257},
      {.Name = "EAc3",
       .Format = CdFormat,
       .ForeignStream = FromFfmpeg(CdFormat, 30000, "", "eac3", {WaveTag::Ac3Dvd})},
      {.Name = "AppleLossless",
       .Format = {44100, 3, 16, 0x7},
       .Choose = ChooseByWaveFormat({WaveTag::AppleLossless, 3, 44100}),
       .IsLossless = true},
      {.Name = "AppleLosslessQuad",
       .Format = {44100, 4, 16, 0x33},
       .Choose = ChooseByWaveFormat({WaveTag::AppleLossless, 4, 44100}),
       .IsLossless = true},
      {.Name = "Mlp",
       .Format = CdFormat,
       .ForeignStream = FromFfmpeg(CdFormat, 20000, "-strict -2", "mlp", {WaveTag::Mlp})},
      {.Name = "Qdm2", .Format = {22050, 2}, .ForeignStream = FromSample("qdm2.wav")},
      {.Name = "Wma1",
       .Format = CdFormat,
       .ForeignStream = FromFfmpeg(CdFormat, 40000, "-c:a wmav1")},
      {.Name = "Wma2", .Format = CdFormat, .ForeignStream = FromSample("wmav2.wav")},
      {.Name = "WmaPro", .Format = CdFormat, .ForeignStream = FromSample("wmapro.wav")},
  };
}

}  // namespace tonvert::test
