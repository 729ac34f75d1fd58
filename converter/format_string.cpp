/*
 * Turns a codec type and the stored settings into the line of text that hosts show. Describe picks
 * the settings of that codec and reduces them to a Description: a prefix and a few numbers.
 * AppendFormatText then prints the numbers behind the prefix in a fixed order: rate, speaker
 * layout, bitrate, sample size. The steps share no state, so a new codec needs a case in Describe
 * and, where its settings take some working out, an overload that fills a Description.
 */
#include "converter/format_string.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "converter/format_tags.h"

namespace tonvert {
namespace {

// What a description is made of. A piece whose value is 0 is left out.
struct Description {
  // Brings its own colon or closing blank, since nothing is put between it and the rate.
  std::string Prefix{};
  int32_t Rate = 0;
  // Printed unconditionally, unlike the other numbers, so a description that does not set it says
  // "Mono".
  int32_t Channels = 1;
  uint32_t Mask = 0;
  double Kilobits = 0;
  // Shown only if it exceeds Kilobits, as the upper end of a range, and not at all when Kilobits
  // is 0.
  double MaxKilobits = 0;
  int32_t Bits = 0;
};

// The whole mask has to match. 0x3F is 5.1 with back speakers; 0x60F, the same with side speakers,
// has no row here, so its speakers are listed one by one.
constexpr auto LayoutNames = std::to_array<std::pair<uint32_t, std::string_view>>({
    {0xB, "Surr. 2.1"},
    {0xF, "Surr. 3.1"},
    {0x3B, "Surr. 4.1"},
    {0x3F, "Surr. 5.1"},
    {0x63F, "Surr. 7.1"},
    {0x33, "Quadrophonic 4"},
    {0x37, "Surr. 5.0"},
    {0x633, "Quadrophonic 6"},
});

// In the order in which they are listed.
constexpr auto SpeakerNames = std::to_array<std::pair<Speaker, std::string_view>>({
    // clang-format off
    {Speaker::FL, "FL"},   {Speaker::FC, "FC"},   {Speaker::FR, "FR"},   {Speaker::LFE, "LFE"},
    {Speaker::BL, "BL"},   {Speaker::BC, "BC"},   {Speaker::BR, "BR"},   {Speaker::SL, "SL"},
    {Speaker::SR, "SR"},   {Speaker::FLC, "FLC"}, {Speaker::FRC, "FRC"}, {Speaker::TC, "TC"},
    {Speaker::TFL, "TFL"}, {Speaker::TFC, "TFC"}, {Speaker::TFR, "TFR"}, {Speaker::TBL, "TBL"},
    {Speaker::TBC, "TBC"}, {Speaker::TBR, "TBR"},
    // clang-format on
});

// Unlike printf, this does not follow the host's locale.
std::string TwoDecimals(double value) {
  // The values come from 32-bit settings, so their digits fit. to_chars writes no terminator,
  // hence the end is taken from its result.
  std::array<char, 32> text;
  char* const begin = text.data();
  return {begin, std::to_chars(begin, begin + text.size(), value, std::chars_format::fixed, 2).ptr};
}

// The mask matters only above two channels. Six channels with mask 0x60F give "Channels 6 ( FL FC
// FR LFE SL SR )", and with an empty mask "Channels 6 ( )".
std::string LayoutName(int32_t channels, uint32_t mask) {
  if (channels == 1) return "Mono";
  if (channels == 2) return "Stereo";
  for (const auto& [layout, name] : LayoutNames) {
    if (layout == mask) return std::string(name);
  }
  std::string text = "Channels " + std::to_string(channels) + " (";
  for (const auto& [speaker, name] : SpeakerNames) {
    if (HasSpeaker(mask, speaker)) text.append(" ").append(name);
  }
  return text + " )";
}

// Each piece brings its own separator, so the text ends in one, and the blank before the layout
// doubles the one after "Hz,". The default FLAC settings give "FLAC: 44100 Hz,  Stereo, 16 bits,
// ".
void AppendFormatText(std::string& text, const Description& format) {
  // A rate beyond the signed range is held as a negative number; the cast prints it as the
  // unsigned value it was.
  if (format.Rate != 0) text += std::to_string(static_cast<uint32_t>(format.Rate)) + " Hz, ";
  text += " " + LayoutName(format.Channels, format.Mask) + ", ";
  if (format.Kilobits != 0) {
    text += TwoDecimals(format.Kilobits);
    if (format.MaxKilobits > format.Kilobits) text += "-" + TwoDecimals(format.MaxKilobits);
    text += " kbps; ";
  }
  if (format.Bits != 0) text += std::to_string(format.Bits) + " bits, ";
}

Description DescribePcm(const char* prefix, const PcmFormat& pcm) {
  return {.Prefix = prefix,
          .Rate = pcm.SampleRate,
          .Channels = pcm.Channels,
          .Mask = pcm.ChannelMask,
          .Bits = pcm.BitsPerSample};
}

// Mono, with the bitrate worked out from the rate: 8000 Hz at 4 bits a code is 32.00 kbps. The
// double operand also keeps the product from overflowing 32 bits.
Description DescribeAdpcm(const char* prefix, int32_t rate, double bitsPerCode) {
  return {.Prefix = prefix, .Rate = rate, .Kilobits = rate * bitsPerCode / 1000};
}

Description Describe(const AcmParams& acm) {
  return {.Prefix = acm.FormatName,
          .Rate = acm.Format.SampleRate(),
          .Channels = acm.Format.nChannels,
          .Kilobits = static_cast<double>(acm.Format.nAvgBytesPerSec) / BytesPerKilobit};
}

Description Describe(const ImaAdpcmParams& ima) {
  const std::string packing = ima.Platform == ImaPlatform::QuickTime ? "QT" : "MS";
  return {"IMA ADPCM 4:1 (" + packing + "): ", ima.SampleRate, ima.CodedChannels()};
}

Description Describe(const AmrParams& amr) {
  return {.Prefix = amr.SampleRate == AmrParams::WideBandRate ? "AWB ACELP: " : "AMR ACELP: ",
          .Rate = amr.SampleRate,
          .Kilobits = amr.NominalBitrate() / 1000.0};
}

Description Describe(const Mp2EncoderParams& mp2) {
  return {"MPEG layer-2: ", mp2.SampleRate, mp2.Channels(), 0, static_cast<double>(mp2.Bitrate)};
}

// The cap on the channels keeps the layout to "Mono" or "Stereo" for larger counts. With a
// variable rate the bitrate is the lower end of the range: 128 with a maximum of 320 reads
// "128.00-320.00 kbps; ".
Description Describe(const Mp3EncoderParams& mp3) {
  const bool isAbr = mp3.VbrMethod == Mp3VbrMethod::Abr;
  return {.Prefix = mp3.SampleRate < LowestMpeg1Rate ? "MPEG 2.0 layer-3: " : "MPEG 2.5 layer-3: ",
          .Rate = mp3.SampleRate,
          .Channels = std::min(mp3.Channels, 2),
          .Kilobits = static_cast<double>(isAbr ? mp3.AbrBitrate : mp3.Bitrate),
          .MaxKilobits = mp3.IsVariableRate() ? mp3.MaxBitrate : 0.0};
}

Description Describe(const AacEncoderParams& aac) {
  constexpr std::array ObjectTypeNames = {"", "Main: ", "LC: ", "SSR: ", "LTP: "};
  // The object type is stored as the host gave it. A negative one becomes huge in the cast, so it
  // fails the bounds test like one that is too large, and both take the empty name at index 0.
  const auto objectType = static_cast<size_t>(aac.ObjectType);
  const std::string name = ObjectTypeNames[objectType < ObjectTypeNames.size() ? objectType : 0];
  return {"MPEG2/4 " + name, aac.SampleRate, aac.Channels, aac.ChannelMask,
          static_cast<double>(aac.Bitrate)};
}

Description Describe(const Ac3EncoderParams& ac3) {
  return {"AC3: ", ac3.SampleRate, ac3.Channels, ac3.ChannelMask, static_cast<double>(ac3.Bitrate)};
}

Description Describe(const VorbisEncoderParams& vorbis) {
  std::string prefix = "Ogg Vorbis: ";
  if (vorbis.Quality > 0) prefix += "Quality - " + TwoDecimals(vorbis.Quality / 100.0) + "; ";
  // A positive minimum replaces the nominal bitrate as the lower end, and a negative maximum
  // counts as unset. Minimum 96000 and maximum 160000 read "96.00-160.00 kbps; ".
  return {.Prefix = prefix,
          .Rate = vorbis.SampleRate,
          .Channels = vorbis.Channels,
          .Mask = vorbis.ChannelMask,
          .Kilobits = (vorbis.MinBitrate > 0 ? vorbis.MinBitrate : vorbis.Bitrate) / 1000.0,
          .MaxKilobits = std::max(vorbis.MaxBitrate, 0) / 1000.0};
}

// Rate and channels are those of CdFormat; the settings supply only the profile and the bitrate.
Description Describe(const MpcEncoderParams& mpc) {
  constexpr std::array ProfileNames = {"pre Telephone 2 ", "pre Telephone ",   "Telephone ",
                                       "Thumb ",           "Radio ",           "Standard ",
                                       "Xtreme ",          "Insane ",          "BrainDead ",
                                       "post BrainDead ",  "post BrainDead 2 "};
  const std::string profile = ProfileNames[static_cast<size_t>(mpc.Quality)];
  return {"MP Plus SV-8: " + profile, CdFormat.SampleRate, CdFormat.Channels, 0,
          static_cast<double>(mpc.NominalBitrate)};
}

Description Describe(CodecType type, const EncoderSettings& settings) {
  switch (type) {
    case CodecType::Pcm:
      return DescribePcm("PCM: ", settings.Pcm.ToPcm());
    case CodecType::PcmBigEndian:
      return DescribePcm("PCM big-endian: ", settings.Lpcm.Format);
    case CodecType::Lpcm:
      return DescribePcm("LPCM: ", settings.Lpcm.Format);
    case CodecType::Acm:
      return Describe(settings.Acm);
    case CodecType::Alaw:
      return {"CCITT A-law 2:1 ", settings.Alaw.SampleRate, settings.Alaw.Channels};
    case CodecType::Ulaw:
      return {"CCITT u-law 2:1 ", settings.Ulaw.SampleRate, settings.Ulaw.Channels};
    case CodecType::MsAdpcm:
      return {"Microsoft ADPCM 4:1 ", settings.MsAdpcm.SampleRate, settings.MsAdpcm.Channels};
    case CodecType::ImaAdpcm:
      return Describe(settings.ImaAdpcm);
    case CodecType::Vox:
      return DescribeAdpcm("Dialogic ADPCM: ", settings.Vox.SampleRate, 4);
    case CodecType::G721:
      return DescribeAdpcm("CCITT G.721 ADPCM: ", settings.G721.SampleRate, 4);
    case CodecType::G723:
      return DescribeAdpcm("CCITT G.723 ADPCM: ", settings.G723.SampleRate,
                           settings.G723.BitsPerCode);
    case CodecType::G726:
      return DescribeAdpcm("CCITT G.726 ADPCM: ", settings.G726.SampleRate,
                           settings.G726.BitsPerCode);
    case CodecType::G723_1:
      // No settings are kept for this codec, so only the prefix and the default "Mono" appear.
      return {"Microsoft G.723.1 ADPCM: "};
    case CodecType::G729:
      return {"CCITT G.729 ADPCM: ", settings.G729.SampleRate};
    case CodecType::Gsm:
      return {"MS GSM 6.10 ", settings.Gsm.SampleRate};
    case CodecType::Amr:
      return Describe(settings.Amr);
    case CodecType::Mp2:
      return Describe(settings.Mp2);
    case CodecType::Mp3:
      return Describe(settings.Mp3);
    case CodecType::Aac:
      return Describe(settings.Aac);
    case CodecType::Ac3:
      return Describe(settings.Ac3);
    case CodecType::OggVorbis:
      return Describe(settings.Vorbis);
    case CodecType::Musepack:
      return Describe(settings.Mpc);
    case CodecType::Flac:
      return DescribePcm("FLAC: ", settings.Flac);
    case CodecType::AppleLossless:
      return {"Apple Lossless: ", settings.Alac.SampleRate, settings.Alac.Channels};
    default:
      // Types without a case get no prefix, which leaves just " Mono, " as the text.
      return {};
  }
}

}  // namespace

std::string BuildFormatString(CodecType type, const EncoderSettings& settings) {
  const Description description = Describe(type, settings);
  std::string text = description.Prefix;
  AppendFormatText(text, description);
  return text;
}

}  // namespace tonvert
