/*
 * Turns the output file's name and the options into an encoding to ask for. FindTarget picks an
 * entry of a fixed table, and RequestFor, called on that entry, fills in rate, channels, depth and
 * mask: an option wins, and otherwise the input's value is fitted to what the entry allows. The
 * Request refers to the options, so they must outlive it.
 */
#include "targets.h"

#include <algorithm>
#include <cstdlib>

#include "containers.h"
#include "failure.h"

namespace tonvert::sample {
namespace {

constexpr LONG FrontCenter = 0x4;

constexpr LONG Mp3Rates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
constexpr LONG Mp2Rates[] = {16000, 22050, 24000, 32000, 44100, 48000};
constexpr LONG Ac3Rates[] = {32000, 44100, 48000};
constexpr LONG AacRates[] = {8000,  11025, 12000, 16000, 22050, 24000,
                             32000, 44100, 48000, 64000, 88200, 96000};
constexpr LONG AmrRates[] = {NarrowBand.Rate, WideBand.Rate};
constexpr LONG G729Rates[] = {8000};
constexpr LONG HighestVorbisRate = 192000;
constexpr LONG LpcmDepths[] = {16, 24};

// clang-format off
constexpr Target Targets[] = {
    {"pcm",     CodecType::Pcm,           18},
    {"pcm-be",  CodecType::PcmBigEndian,  18},
    {"lpcm",    CodecType::Lpcm,           8, {}, LpcmDepths},
    {"alaw",    CodecType::Alaw,           2},
    {"ulaw",    CodecType::Ulaw,           2},
    {"msadpcm", CodecType::MsAdpcm,        2},
    {"ima",     CodecType::ImaAdpcm,       2},
    {"ima-qt",  CodecType::ImaAdpcm,       2},
    {"vox",     CodecType::Vox,            1},
    {"g721",    CodecType::G721,           1},
    {"g723",    CodecType::G723,           1},
    {"g726",    CodecType::G726,           1},
    {"g729",    CodecType::G729,           1, G729Rates},
    {"gsm",     CodecType::Gsm,            1},
    {"alac",    CodecType::AppleLossless,  8},
    {".mp3",    CodecType::Mp3,            2, Mp3Rates},
    {".mp2",    CodecType::Mp2,            2, Mp2Rates},
    {".aac",    CodecType::Aac,            8, AacRates},
    {".ac3",    CodecType::Ac3,            6, Ac3Rates},
    {".flac",   CodecType::Flac,           8},
    {".ogg",    CodecType::OggVorbis,      8},
    {".mpc",    CodecType::Musepack,       2},
    {".amr",    CodecType::Amr,            1, AmrRates},
};
// clang-format on

LONG Nearest(std::span<const LONG> allowed, LONG wanted) {
  // An empty list allows anything, so the wanted value passes through.
  if (allowed.empty()) return wanted;
  // The first of two equally near values wins, which is the lower one in an ascending list: a
  // wanted depth of 20 gives 16 from {16, 24}, and 32 gives 24.
  return std::ranges::min(allowed, {}, [&](LONG value) { return std::abs(value - wanted); });
}

}  // namespace

Request Target::RequestFor(const AudioFormat& input, const Options& options) const {
  // An option is taken as it stands, even above MaxChannels. Only the input's count is capped, so
  // 6 channels become 2 for .mp3.
  const LONG channels = options.Channels.value_or(std::min(input.Channels, MaxChannels));
  // Every program reads mono without a mask, and takes it for the centre.
  const bool keepsMask = channels == input.Channels && input.Mask != FrontCenter;
  // Vorbis has a ceiling and no list: 44100 stays, and 384000 becomes 192000.
  const LONG rate = Type == CodecType::OggVorbis ? std::min(input.Rate, HighestVorbisRate)
                                                 : Nearest(Rates, input.Rate);
  return {{.Rate = options.Rate.value_or(rate),
           .Channels = channels,
           .Bits = options.Bits.value_or(Nearest(Depths, input.Bits)),
           .Mask = keepsMask ? input.Mask : 0},
          Type,
          options};
}

const Target& FindTarget(const Options& options) {
  const std::string extension = ExtensionOf(options.Output);
  const bool isWav = extension == ".wav";
  const std::string name = isWav ? options.Format.value_or("pcm") : extension;
  const auto target = std::ranges::find(Targets, name, &Target::Name);
  // The table holds both kinds of name, so without the test for a dot, --format .mp3 would find
  // the entry meant for .mp3 files.
  if (isWav && (target == std::end(Targets) || name.starts_with('.'))) {
    throw Failure("unknown format '" + name + "' (see --help)");
  }
  if (target == std::end(Targets)) {
    throw Failure(options.Output, "unknown kind of output file (see --help)");
  }
  // Tested after the lookup, so an unknown extension is reported first.
  if (!isWav && options.Format) throw Failure("--format is only for a .wav output");
  return *target;
}

}  // namespace tonvert::sample
