/*
 * Turns Mp3EncoderParams into a configured LAME handle and reads back what LAME made of the
 * settings. InitStream checks the ranges, then runs the setters in a fixed order: mode and bit
 * rates, the preset that may replace them, and behind it the maximum, the filters and the flags.
 * lame_init_params comes last, as it works out the final values from all that was set.
 * SettledParams reads those values, so it needs a stream that InitStream has returned. The handle
 * carries all the state between the steps.
 */
#include "codecs/mpeg/lame_setup.h"

#include <algorithm>

#include "core/format_error.h"

namespace tonvert::MP3_ENCODER {
namespace {

// LAME asserts or overflows on values far out of the ordinary, so all of them are bounded here.
constexpr int32_t LowestInputRate = 1000;
constexpr int32_t HighestInputRate = 768000;
constexpr int32_t HighestFrequency = HighestInputRate;
constexpr int32_t LowestBitrate = 8;
constexpr int32_t HighestBitrate = 320;

struct Preset {
  int32_t Code;
  int LamePreset;  // a name, or an average bit rate
  // Makes LAME mix stereo input down, whatever StereoMode says.
  bool IsMono = false;
};

// Codes 1, 2 and 5 stand for qualities only, and the Quality setting overrides those.
constexpr auto Presets = std::to_array<Preset>({
    {3, 56, true}, {4, R3MIX},        {6, STANDARD},    {7, STANDARD_FAST}, {9, EXTREME_FAST},
    {13, MEDIUM},  {14, MEDIUM_FAST}, {1000, 16, true}, {2000, 24, true},   {3000, 40, true},
    {4000, 112},   {5000, 56, true},  {6000, 112},      {7000, 112},        {8000, 160},
    {9000, 192},   {10000, 256},      {12000, EXTREME}, {13000, INSANE},
});

// StereoMode counts for exactly two channels only. More than two give plain STEREO, as InitStream
// tells LAME of two at most.
MPEG_mode ModeOf(const Mp3EncoderParams& params) {
  if (params.Channels != 2) return params.Channels == 1 ? MONO : STEREO;
  switch (params.StereoMode) {
    case Mp3StereoMode::JointStereo:
      return JOINT_STEREO;
    case Mp3StereoMode::Automatic:
      return NOT_SET;
    case Mp3StereoMode::DualChannel:
      return DUAL_CHANNEL;
    default:
      return STEREO;
  }
}

// Default selects the older vbr_rh here, not LAME's own default. Negative values and those above
// Abr end as vbr_off.
vbr_mode VbrModeOf(Mp3VbrMethod method) {
  switch (method) {
    case Mp3VbrMethod::Default:
    case Mp3VbrMethod::Old:
      return vbr_rh;
    case Mp3VbrMethod::New:
    case Mp3VbrMethod::Mtrh:
      return vbr_mtrh;
    case Mp3VbrMethod::Abr:
      return vbr_abr;
    default:
      return vbr_off;
  }
}

void SetBitrates(lame_t lame, const Mp3EncoderParams& params) {
  const bool isAbr = params.VbrMethod == Mp3VbrMethod::Abr;
  const bool isAboveAverage = isAbr && params.Bitrate > params.AbrBitrate;
  // Under ABR, a minimum above the average would contradict it and gives way to the lowest rate:
  // 128 with an average of 96 becomes 8, while 128 with 128 stays. Otherwise 400 becomes 320, and
  // 0 passes through.
  const int bitrate = isAboveAverage ? LowestBitrate : std::min(params.Bitrate, HighestBitrate);
  lame_set_brate(lame, bitrate);
  lame_set_disable_reservoir(lame, params.NoBitReservoir || bitrate == HighestBitrate);
  lame_set_VBR_min_bitrate_kbps(lame, bitrate);
  lame_set_VBR_hard_min(lame, params.VbrHardMinimum);

  lame_set_VBR(lame, VbrModeOf(params.VbrMethod));
  if (isAbr && params.AbrBitrate > 0) {
    lame_set_VBR_mean_bitrate_kbps(lame,
                                   std::clamp(params.AbrBitrate, LowestBitrate, HighestBitrate));
  } else if (params.IsVariableRate() && params.VbrQuality >= 0 && params.VbrQuality <= 9) {
    // An ABR request without a positive average also ends up here. A quality outside 0 to 9 leaves
    // LAME's own value in place.
    lame_set_VBR_q(lame, params.VbrQuality);
  }
}

// An unknown code, such as the default 0, changes nothing. A plain number makes LAME switch to ABR
// at that average, so code 4000 gives ABR at 112 kbit/s even if VbrMethod is Off.
void ApplyPreset(lame_t lame, int32_t code) {
  const auto preset = std::ranges::find(Presets, code, &Preset::Code);
  if (preset == Presets.end()) return;
  if (preset->IsMono) lame_set_mode(lame, MONO);
  lame_set_preset(lame, preset->LamePreset);
}

// ABR cannot keep to a maximum, and LAME asserts where it fails to.
void SetMaxBitrate(lame_t lame, int32_t bitrate) {
  // Asks LAME for the method and not the params, since a preset may have changed it.
  if (bitrate <= 0 || lame_get_VBR(lame) == vbr_abr) return;
  const int minimum = lame_get_VBR_min_bitrate_kbps(lame);
  // The maximum never falls below the minimum: 96 with a minimum of 128 becomes 128.
  lame_set_VBR_max_bitrate_kbps(lame, std::clamp(bitrate, minimum, HighestBitrate));
}

// LAME takes -1 as no filter or its own width, and a frequency of 0 as its own choice.
void SetFilters(lame_t lame, const Mp3EncoderParams& params) {
  const auto bounded = [](int32_t hertz) { return std::clamp(hertz, -1, HighestFrequency); };
  lame_set_lowpassfreq(lame, bounded(params.LowPassFrequency));
  // Without a filter the width is not passed on, so LAME's default stays.
  if (params.LowPassFrequency >= 0) lame_set_lowpasswidth(lame, bounded(params.LowPassWidth));
  lame_set_highpassfreq(lame, bounded(params.HighPassFrequency));
  if (params.HighPassFrequency >= 0) lame_set_highpasswidth(lame, bounded(params.HighPassWidth));
}

void SetPsychoacoustics(lame_t lame, const Mp3EncoderParams& params) {
  // Only the low byte counts: 261 becomes 5, and -1 becomes 255 rather than a negative quality.
  lame_set_quality(lame, static_cast<uint8_t>(params.Quality));
  lame_set_ATHonly(lame, params.AthMode == Mp3AthMode::AthOnly);
  lame_set_noATH(lame, params.AthMode == Mp3AthMode::NoAth);
  lame_set_ATHshort(lame, params.AthMode == Mp3AthMode::AthForShortBlocks);
  lame_set_no_short_blocks(lame, params.NoShortBlocks);
}

void SetFrameFlags(lame_t lame, const Mp3EncoderParams& params) {
  constexpr int CcittEmphasis = 3;  // a header's 2 is reserved
  // 2 becomes 3, 1 stays 1, and any other value means no emphasis.
  lame_set_emphasis(lame, params.Emphasis == 2 ? CcittEmphasis : params.Emphasis == 1);
  lame_set_original(lame, false);
  lame_set_error_protection(lame, params.Crc);
  lame_set_strict_ISO(lame, params.StrictIso);
}

// LAME reports to stderr by default. This has to run before the other setters and lame_init_params
// to keep their messages out as well.
void Silence(lame_t lame) {
  const lame_report_function ignore = [](const char*, va_list) {};
  lame_set_errorf(lame, ignore);
  lame_set_debugf(lame, ignore);
  lame_set_msgf(lame, ignore);
}

}  // namespace

LameStream InitStream(const Mp3EncoderParams& params) {
  RequireFormat(params.SampleRate >= LowestInputRate && params.SampleRate <= HighestInputRate);
  RequireFormat(params.Channels > 0 && params.Channels <= MaxChannels && params.Bitrate >= 0);
  LameStream stream(Allocated(lame_init()));
  const lame_t lame = stream.get();

  Silence(lame);
  lame_set_in_samplerate(lame, params.SampleRate);
  lame_set_num_channels(lame, std::min(params.Channels, 2));
  lame_set_mode(lame, ModeOf(params));
  SetBitrates(lame, params);
  // Must follow SetBitrates, or the plain bit rates would overwrite the preset's, and precede
  // SetMaxBitrate, which reads the resulting method and minimum.
  ApplyPreset(lame, params.Preset);
  SetMaxBitrate(lame, params.MaxBitrate);
  // Both checks are needed: a preset may have changed the method, and a VbrMethod of 5 counts as
  // variable although VbrModeOf turns it off.
  lame_set_bWriteVbrTag(
      lame, params.WriteVbrHeader && params.IsVariableRate() && lame_get_VBR(lame) != vbr_off);
  SetFilters(lame, params);
  SetPsychoacoustics(lame, params);
  SetFrameFlags(lame, params);
  RequireFormat(lame_init_params(lame) == 0);
  return stream;
}

Mp3EncoderParams SettledParams(Mp3EncoderParams params, const LameStream& stream) {
  const lame_t lame = stream.get();
  params.SampleRate = lame_get_out_samplerate(lame);
  // The mode tells what is written. The channel count in LAME describes the input, which may be
  // stereo for a mono stream.
  params.Channels = lame_get_mode(lame) == MONO ? 1 : 2;

  // A preset may have chosen another method than the one asked for.
  const vbr_mode mode = lame_get_VBR(lame);
  // Taken before the branches below overwrite VbrMethod.
  const bool isAsAsked = mode == VbrModeOf(params.VbrMethod);
  if (mode == vbr_off) {
    params.VbrMethod = Mp3VbrMethod::Off;
    params.Bitrate = lame_get_brate(lame);
  } else if (mode == vbr_abr) {
    params.VbrMethod = Mp3VbrMethod::Abr;
    params.AbrBitrate = lame_get_VBR_mean_bitrate_kbps(lame);
    if (!isAsAsked) params.Bitrate = params.AbrBitrate;
  } else {
    // When the method is the one asked for, the caller's own name for it is kept, so New does not
    // turn into Mtrh.
    if (!isAsAsked) params.VbrMethod = Mp3VbrMethod::Mtrh;
    params.Bitrate = lame_get_VBR_min_bitrate_kbps(lame);
    if (params.MaxBitrate > 0) params.MaxBitrate = lame_get_VBR_max_bitrate_kbps(lame);
  }
  return params;
}

}  // namespace tonvert::MP3_ENCODER
