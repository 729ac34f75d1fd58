// CTonvert4: the format-setting methods. They only store; InitConverter refuses what cannot be
// done.

#include <algorithm>

#include "converter/converter_errors.h"
#include "converter/host_objects.h"
#include "converter/tonvert4_object.h"

namespace tonvert {
namespace {

// The channel count that stands for joint stereo in SetFormatMP2, and for stereo in SetFormatMP3.
constexpr LONG HighestMpegChannelSetting = 3;

// A request of 12000 itself still counts as narrow band; 12001 is the first that selects the wide
// band.
constexpr LONG HighestNarrowBandRequest = 12000;

// Caps from above only: 6 becomes 2, while 0 and negative counts are stored as they come.
int32_t AtMostStereo(LONG channels) { return std::min<LONG>(channels, 2); }

// A positive quality wins over both limits. The range needs both of them: a minimum of 64000 with
// a maximum of 0 gives ConstantBitrate, although both numbers are stored all the same.
VorbisMode VorbisModeFor(LONG minBitrate, LONG maxBitrate, LONG quality) {
  if (quality > 0) return VorbisMode::Quality;
  return minBitrate > 0 && maxBitrate > 0 ? VorbisMode::BitrateRange : VorbisMode::ConstantBitrate;
}

}  // namespace

// The calling method has already written to Settings(), so the converter works on the new values
// here.
HRESULT CTonvert4::Describe(CodecType type) {
  return Reporting([&] { m_Converter.Describe(type); });
}

HRESULT CTonvert4::MakeCurrent(CodecType type) {
  return Reporting([&] { m_Converter.MakeCurrent(type); });
}

STDMETHODIMP CTonvert4::SetFormatPCM(LONG sampleRate, LONG channels, LONG sampleSize,
                                     LONG channelsMask) {
  // PCM goes straight to the converter instead of through Settings(). The cast keeps the bits of
  // the mask, which COM passes as a signed number; no default layout is filled in here, unlike for
  // Vorbis and AC-3.
  return Reporting([&] {
    m_Converter.SetFormatPcm(
        {sampleRate, channels, StoredSampleSize(sampleSize), static_cast<uint32_t>(channelsMask)});
  });
}

STDMETHODIMP CTonvert4::SetFormatGSM(LONG sampleRate) {
  // Assigns the rate alone; anything else in these settings keeps its value.
  Settings().Gsm.SampleRate = sampleRate;
  return Describe(CodecType::Gsm);
}

STDMETHODIMP CTonvert4::SetFormatMSADPCM(LONG sampleRate, LONG channels) {
  // Replaces the whole struct, so nothing of an earlier call survives.
  Settings().MsAdpcm = {sampleRate, AtMostStereo(channels)};
  return Describe(CodecType::MsAdpcm);
}

STDMETHODIMP CTonvert4::SetFormatIMAADPCM(LONG sampleRate, LONG channels, LONG platform) {
  // The platform number is passed on as given, with no range check at this point.
  Settings().ImaAdpcm = {sampleRate, AtMostStereo(channels), ImaPlatform{platform}};
  return Describe(CodecType::ImaAdpcm);
}

STDMETHODIMP CTonvert4::SetFormatALAW(LONG sampleRate, LONG channels) {
  Settings().Alaw = {sampleRate, AtMostStereo(channels)};
  return MakeCurrent(CodecType::Alaw);
}

STDMETHODIMP CTonvert4::SetFormatULAW(LONG sampleRate, LONG channels) {
  Settings().Ulaw = {sampleRate, AtMostStereo(channels)};
  return MakeCurrent(CodecType::Ulaw);
}

STDMETHODIMP CTonvert4::SetFormatDSP() {
  // The format has no parameters because it comes from one ready header. SetWaveFormat stores that
  // header and returns the codec type, which is then made current.
  return MakeCurrent(Settings().SetWaveFormat(TrueSpeechFormat()));
}

STDMETHODIMP CTonvert4::SetFormatOggVorbis(LONG sampleRate, LONG channels, LONG bitrate,
                                           LONG minBitrate, LONG maxBitrate, LONG quality) {
  // A mask of 0 names no speakers, so 1 to 8 channels get their default layout: 2 channels give
  // 0x3 and 6 give 0x3F. With 9 channels the mask stays 0.
  Settings().Vorbis = {.SampleRate = sampleRate,
                       .Channels = channels,
                       .ChannelMask = NormalizeChannelMask(channels, 0),
                       .Bitrate = bitrate,
                       .MinBitrate = minBitrate,
                       .MaxBitrate = maxBitrate,
                       .Quality = quality,
                       .Mode = VorbisModeFor(minBitrate, maxBitrate, quality)};
  return MakeCurrent(CodecType::OggVorbis);
}

STDMETHODIMP CTonvert4::SetFormatG721(LONG sampleRate) {
  Settings().G721.SampleRate = sampleRate;
  return MakeCurrent(CodecType::G721);
}

STDMETHODIMP CTonvert4::SetFormatG723(LONG sampleRate, LONG sampleSize) {
  // The struct carries its own codec type beside the one given to MakeCurrent. The two have to
  // agree, here and for G726.
  Settings().G723 = {CodecType::G723, sampleRate, sampleSize};
  return MakeCurrent(CodecType::G723);
}

STDMETHODIMP CTonvert4::SetFormatG726(LONG sampleRate, LONG sampleSize) {
  Settings().G726 = {CodecType::G726, sampleRate, sampleSize};
  return MakeCurrent(CodecType::G726);
}

STDMETHODIMP CTonvert4::SetFormatG729(LONG sampleRate) {
  Settings().G729.SampleRate = sampleRate;
  return MakeCurrent(CodecType::G729);
}

STDMETHODIMP CTonvert4::SetFormatVOX(LONG sampleRate) {
  Settings().Vox.SampleRate = sampleRate;
  return MakeCurrent(CodecType::Vox);
}

STDMETHODIMP CTonvert4::SetFormatMP2(LONG sampleRate, LONG bitrate, LONG channels) {
  // Larger counts become 3, so a request for 6 channels selects joint stereo. There is no lower
  // limit here.
  Settings().Mp2 = {sampleRate, bitrate, Mp2Mode{std::min(channels, HighestMpegChannelSetting)}};
  return Describe(CodecType::Mp2);
}

// The settings pass through the host's own class, which supplies all the others.
STDMETHODIMP CTonvert4::SetFormatMP3(LONG sampleRate, LONG bitrate, LONG channels) {
  const auto settings = CreateHostObject<IMp3EncoderSettings>(CLSID_Mp3EncoderSettings);
  // Nothing has been stored yet at this point, so the earlier settings stay in force.
  if (!settings) return Report(FileFormatError);
  settings->put_PresetCode(0);
  settings->put_Bitrate(bitrate);
  settings->put_Channels(std::min(channels, HighestMpegChannelSetting));
  settings->put_SampleRate(sampleRate);
  // Takes the same path as a settings object from the host, so StoreHostSettings picks the codec
  // type. The local pointer keeps the object alive during the call.
  return SetFormatAudio(settings.Get());
}

STDMETHODIMP CTonvert4::SetFormatMPC(LONG /*sampleRate*/, LONG /*channels*/, FLOAT quality) {
  // Only the quality has an effect. The rate and the channel count are there because the interface
  // declares them.
  Settings().SetMpcFormat(quality);
  return MakeCurrent(CodecType::Musepack);
}

STDMETHODIMP CTonvert4::SetFormatAC3(LONG sampleRate, LONG bitrate, LONG channels,
                                     LONG channelsMask) {
  // The host's mask is kept if it names as many speakers as there are channels. For 6 channels,
  // 0x3F stays, while 0x3 names only two and is replaced by the default 0x3F.
  Settings().Ac3 = {.SampleRate = sampleRate,
                    .Channels = channels,
                    .Bitrate = bitrate,
                    .ChannelMask = NormalizeChannelMask(channels, channelsMask)};
  return MakeCurrent(CodecType::Ac3);
}

STDMETHODIMP CTonvert4::SetFormatAMR(LONG sampleRate, LONG mode) {
  // The requested rate only chooses between two fixed rates: 8000 stores NarrowBandRate, 16000
  // stores WideBandRate. The mode is stored unchecked.
  const bool isWideBand = sampleRate > HighestNarrowBandRequest;
  Settings().Amr = {isWideBand ? AmrParams::WideBandRate : AmrParams::NarrowBandRate, mode};
  return MakeCurrent(CodecType::Amr);
}

STDMETHODIMP CTonvert4::SetFormatAudio(IUnknown* format) {
  return Reporting([&] {
    // The settings are stored before the codec becomes current. If no type comes back, the
    // converter is not told of any change.
    if (const auto type = StoreHostSettings(format, Settings())) m_Converter.MakeCurrent(*type);
  });
}

}  // namespace tonvert
