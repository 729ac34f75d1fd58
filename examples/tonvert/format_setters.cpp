/*
 * Hands the settings of a Request to the converter, through a call that SetFormat picks by codec
 * type. Formats whose settings fit a dedicated method go straight to it; others pass through
 * SetFormatAudio, with either a settings object from MakeSettings or a chunk header that
 * SetByHeader wraps in a holder. Values in Given come from the user and win over defaults worked
 * out here. The HRESULT goes back to the caller to check.
 */
#include "format_setters.h"

#include <tonvert4/host.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "containers.h"
#include "failure.h"

namespace tonvert::sample {
namespace {

// Rates for MP3, AAC and Vorbis are multiplied by this on their way to the converter, while those
// for MP2 and AC-3 are passed in kbit/s.
constexpr LONG Kilo = 1000;

// In kbit/s. `perChannel` is for the full audio band; lower rates need less.
LONG Bitrate(const Request& r, LONG perChannel) {
  // A rate from the user is the total and is not scaled. The default is: with 64 per channel,
  // stereo gets 128 at 44100 Hz, 64 at 22050 Hz and 32 at 8000 Hz.
  const LONG share = r.Rate >= 32000 ? 1 : r.Rate >= 16000 ? 2 : 4;
  return r.Given.Bitrate.value_or(perChannel / share * r.Channels);
}

// Both ends of the scale are allowed. The test asks for what is inside it, so a NaN, which fails
// both comparisons, ends in the Failure too.
double Quality(const Request& r, int lowest, int highest, double byDefault = 0) {
  const double quality = r.Given.Quality.value_or(byDefault);
  if (quality >= lowest && quality <= highest) return quality;
  throw Failure("--quality goes from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                " for this output");
}

// The G.72x formats have one code for each sample.
LONG CodeWidth(const Request& r, LONG byDefault) {
  // Bits win over a bit rate, and the default applies when neither is given. 32 kbit/s at 8000 Hz
  // gives 32 * 1000 / 8000 = 4 bits a code.
  return r.Given.Bits.value_or(r.Given.Bitrate ? *r.Given.Bitrate * Kilo / r.Rate : byDefault);
}

// A format without a method of its own is set through the header that its chunks will have.
HRESULT SetByHeader(ITonvert4& converter, WaveTag tag, const Request& r, ByteView extension = {}) {
  const Bytes header = MakeHeader(tag, r.Rate, r.Channels, r.Bits, extension);
  const auto holder = Create<IWaveFormatHolder>(CLSID_WaveFormatHolder);
  const HRESULT result = holder->SetFormat(reinterpret_cast<const WAVEFORMATEX*>(header.data()),
                                           static_cast<LONG>(header.size()));
  // The converter is left alone when the holder refuses the header.
  return FAILED(result) ? result : converter.SetFormatAudio(holder.Get());
}

// Fills in what the encoders' settings have in common; the caller adds its own properties before
// it passes the object to SetFormatAudio.
template <class Settings>
ComPtr<Settings> MakeSettings(REFCLSID clsid, const Request& r, LONG kilobits) {
  auto settings = Create<Settings>(clsid);
  settings->put_SampleRate(r.Rate);
  settings->put_Channels(r.Channels);
  settings->put_Bitrate(kilobits * Kilo);
  return settings;
}

HRESULT SetLpcm(ITonvert4& converter, const Request& r) {
  constexpr size_t MaskOffset = 2;
  std::array<uint8_t, 36> extension{};
  std::ranges::copy(BytesOf(r.Mask), &extension[MaskOffset]);
  return SetByHeader(converter, WaveTag::Lpcm, r, extension);
}

HRESULT SetMp3(ITonvert4& converter, const Request& r) {
  if (!r.Given.Quality) return converter.SetFormatMP3(r.Rate, Bitrate(r, 96) * Kilo, r.Channels);

  // Under VBR the bit rate is the lowest that the encoder may use.
  constexpr LONG LowestBitrate = 8;
  constexpr LONG FastVbr = 3;
  const auto settings = MakeSettings<IMp3EncoderSettings>(CLSID_Mp3EncoderSettings, r,
                                                          r.Given.Bitrate.value_or(LowestBitrate));
  settings->put_VbrMethod(FastVbr);
  // The range is checked before rounding, so 9.4 is refused and not taken as 9, while 2.5 becomes
  // 3.
  settings->put_VbrQuality(static_cast<LONG>(std::lround(Quality(r, 0, 9))));
  return converter.SetFormatAudio(settings.Get());
}

HRESULT SetAac(ITonvert4& converter, const Request& r) {
  constexpr LONG LowComplexity = 2;
  const auto settings =
      MakeSettings<IAacEncoderSettings>(CLSID_AacEncoderSettings, r, Bitrate(r, 64));
  settings->put_ChannelMask(r.Mask);
  settings->put_ObjectType(LowComplexity);
  return converter.SetFormatAudio(settings.Get());
}

HRESULT SetAc3(ITonvert4& converter, const Request& r) {
  // Mono gets 96, stereo 192, three or four channels 320, and more get 448.
  const LONG byDefault = r.Channels <= 2 ? 96 * r.Channels : r.Channels <= 4 ? 320 : 448;
  return converter.SetFormatAC3(r.Rate, r.Given.Bitrate.value_or(byDefault), r.Channels, r.Mask);
}

// SetFormatOggVorbis cannot ask for a quality of 0 or less, nor for an average bit rate.
HRESULT SetVorbis(ITonvert4& converter, const Request& r) {
  constexpr LONG ByQuality = 1;
  constexpr LONG ByAverageBitrate = 4;
  // Quality decides when it is given or when nothing is; an average bit rate applies only when it
  // is given alone.
  const bool byQuality = r.Given.Quality || !r.Given.Bitrate;
  const auto settings = MakeSettings<IVorbisEncoderSettings>(CLSID_VorbisEncoderSettings, r,
                                                             byQuality ? 0 : *r.Given.Bitrate);
  settings->put_Mode(byQuality ? ByQuality : ByAverageBitrate);
  // Quality is passed in hundredths: the default of 4 becomes 400, and -1 becomes -100.
  settings->put_Quality(byQuality ? static_cast<LONG>(std::lround(Quality(r, -1, 10, 4) * 100))
                                  : 0);
  return converter.SetFormatAudio(settings.Get());
}

HRESULT SetIma(ITonvert4& converter, const Request& r) {
  constexpr LONG QuickTime = 1;
  constexpr LONG Wave = 2;
  // An unset Format compares unequal to any string, so it selects QuickTime just as ima-qt does.
  return converter.SetFormatIMAADPCM(r.Rate, r.Channels,
                                     r.Given.Format == "ima" ? Wave : QuickTime);
}

HRESULT SetMusepack(ITonvert4& converter, const Request& r) {
  return converter.SetFormatMPC(r.Rate, r.Channels, static_cast<float>(Quality(r, 0, 10, 5)));
}

HRESULT SetAmr(ITonvert4& converter, const Request& r) {
  return converter.SetFormatAMR(r.Rate, r.Given.Mode.value_or(NearestAmrBand(r.Rate).HighestMode));
}

}  // namespace

HRESULT SetFormat(ITonvert4& converter, const Request& request) {
  const Request& r = request;
  switch (r.Type) {
    using enum CodecType;
    // clang-format off
    case Pcm:           return converter.SetFormatPCM(r.Rate, r.Channels, r.Bits, r.Mask);
    case Alaw:          return converter.SetFormatALAW(r.Rate, r.Channels);
    case Ulaw:          return converter.SetFormatULAW(r.Rate, r.Channels);
    case MsAdpcm:       return converter.SetFormatMSADPCM(r.Rate, r.Channels);
    case Vox:           return converter.SetFormatVOX(r.Rate);
    case G721:          return converter.SetFormatG721(r.Rate);
    // Without --bits or --bitrate, codes of 5 bits here and 4 bits for G.726 make 40 and 32 kbit/s
    // at 8000 Hz.
    case G723:          return converter.SetFormatG723(r.Rate, CodeWidth(r, 5));
    case G726:          return converter.SetFormatG726(r.Rate, CodeWidth(r, 4));
    case G729:          return converter.SetFormatG729(r.Rate);
    case Gsm:           return converter.SetFormatGSM(r.Rate);
    case Mp2:           return converter.SetFormatMP2(r.Rate, Bitrate(r, 96), r.Channels);
    case PcmBigEndian:  return SetByHeader(converter, WaveTag::PcmBigEndian, r, BytesOf(r.Mask));
    case AppleLossless: return SetByHeader(converter, WaveTag::AppleLossless, r);
    case Flac:          return SetByHeader(converter, WaveTag::Flac, r);
    case Lpcm:          return SetLpcm(converter, r);
    case ImaAdpcm:      return SetIma(converter, r);
    case Mp3:           return SetMp3(converter, r);
    case Aac:           return SetAac(converter, r);
    case Ac3:           return SetAc3(converter, r);
    case OggVorbis:     return SetVorbis(converter, r);
    case Musepack:      return SetMusepack(converter, r);
    case Amr:           return SetAmr(converter, r);
    // A codec type without a setter above is refused before the converter is touched.
    default:            return E_INVALIDARG;
      // clang-format on
  }
}

}  // namespace tonvert::sample
