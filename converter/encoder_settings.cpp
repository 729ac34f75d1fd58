/*
 * Translates wave format headers and a few direct calls into the settings from which encoders are
 * built. SetWaveFormat stores a header, and TypeFromWaveFormat picks the codec for it and writes
 * the header's values into that codec's own settings, leaving those of the other codecs alone.
 * CCompress::Init repeats the second step for CodecType::Acm, so the stored header then overrides
 * what was set for its codec in the meantime.
 */
#include "converter/encoder_settings.h"

#include <algorithm>
#include <array>

#include "converter/format_tags.h"

namespace tonvert {
namespace {

constexpr size_t VorbisMaskOffset = 10;
constexpr int32_t AacQuantizerQualityForWaveFormats = 150;

// A block size that makes no block is taken as none given.
ImaAdpcmParams ImaAdpcmFrom(const WaveFormat& format) {
  const int group = ImaAdpcmParams::WaveHeaderBytesPerChannel * format.nChannels;
  // A block must be larger than its header and a whole multiple of it. Testing the group first
  // also avoids a division by zero when the format has no channels.
  const bool makesBlock =
      group > 0 && format.nBlockAlign > group && format.nBlockAlign % group == 0;
  return {.SampleRate = format.SampleRate(),
          .Channels = format.nChannels,
          .Platform = ImaPlatformOf(format.wFormatTag),
          .GivenBlockAlign = makesBlock ? format.nBlockAlign : 0};
}

// Byte rates are truncated, so a mode is recognised to 100 bit/s. Otherwise the highest is taken.
AmrParams AmrFromBitrate(const WaveFormat& format) {
  AmrParams params{.SampleRate = format.SampleRate()};
  const bool isAmrRate = !params.ModeBitrates().empty();
  // A rate without modes falls back to narrow band, and the search below then matches nothing.
  if (!isAmrRate) params.SampleRate = AmrParams::NarrowBandRate;

  const auto bitrates = params.ModeBitrates();
  const int64_t hundreds = int64_t{format.nAvgBytesPerSec} * 8 / 100;
  // The search stops before the last mode, so finding nothing yields the index of that one. For
  // example, 4750 bit/s is stored as 593 bytes/s, which makes 4744 bit/s; both come to 47 hundreds
  // and match.
  const auto match = std::find_if(bitrates.begin(), bitrates.end() - 1, [&](int bitrate) {
    return isAmrRate && bitrate / 100 == hundreds;
  });
  params.Mode = static_cast<int32_t>(match - bitrates.begin());
  return params;
}

// A bit rate that a frame header can name is coded as a constant rate, any other as an average.
void UpdateMp3(Mp3EncoderParams& params, const WaveFormat& format) {
  const int32_t bitrate = KilobitsOf(format);
  params.SampleRate = format.SampleRate();
  params.Channels = format.nChannels;
  params.WriteVbrHeader = false;
  params.NoBitReservoir = params.NoShortBlocks = params.StrictIso = true;

  const auto isIn = [&](const MpegBitrates& table) { return std::ranges::count(table, bitrate); };
  // Zero is excluded explicitly, so a missing byte rate cannot pass for a constant rate even if a
  // table lists 0.
  if (bitrate > 0 && (isIn(Mpeg1Layer3Bitrates) || isIn(Mpeg2Layer3Bitrates))) {
    params.VbrMethod = Mp3VbrMethod::Off;
    params.Bitrate = params.MaxBitrate = bitrate;
  } else {
    params.VbrMethod = Mp3VbrMethod::Abr;
    params.AbrBitrate = bitrate;
    params.MaxBitrate = 0;
    // Takes the largest entry not above the average, which needs an ascending table: 100 kbit/s
    // between entries of 96 and 112 gives 96.
    params.Bitrate = *(std::ranges::upper_bound(Mpeg2Layer3Bitrates, bitrate) - 1);
  }
}

void UpdateVorbis(VorbisEncoderParams& params, const WaveFormat& format) {
  const bool hasMask = format.cbSize > 8;
  // The new value is complete before it is assigned, so the mask and the quality can still come
  // from the old one. Fields not named here return to their defaults. The bit rate is worked out
  // in 64 bits and capped: 300000000 bytes/s would be 2400000000 bit/s, more than an int32_t
  // holds.
  params = {
      .SampleRate = format.SampleRate(),
      .Channels = format.nChannels,
      .ChannelMask = hasMask ? format.ExtensionAt<uint32_t>(VorbisMaskOffset) : params.ChannelMask,
      .Bitrate =
          static_cast<int32_t>(std::min<int64_t>(int64_t{format.nAvgBytesPerSec} * 8, INT32_MAX)),
      .Quality = params.Quality,
      .Mode = VorbisMode::ConstantBitrate};
}

void UpdateAc3(Ac3EncoderParams& params, const WaveFormat& format) {
  params.SampleRate = format.SampleRate();
  params.Channels = format.nChannels;
  params.Bitrate = KilobitsOf(format);
  // A mask of zero says nothing about the speakers, so the one set earlier stays.
  if (format.ChannelMask() != 0) params.ChannelMask = format.ChannelMask();
}

void UpdateAac(AacEncoderParams& params, const WaveFormat& format) {
  params.SampleRate = format.SampleRate();
  params.Channels = format.nChannels;
  params.Bitrate = KilobitsOf(format);
  params.WriteAdts = true;
  params.QuantizerQuality = AacQuantizerQualityForWaveFormats;
  // Without an extension, the earlier mask, MPEG version and object type stay in force.
  if (format.cbSize == 0) return;
  params.ChannelMask = format.ExtensionAt<uint32_t>(0);
  params.MpegVersion = format.ExtensionAt<AacMpegVersion>(AacMpegVersionOffset);
  params.ObjectType = AacObjectType{format.ExtensionAt<uint16_t>(AacObjectTypeOffset)};
}

}  // namespace

CodecType EncoderSettings::SetWaveFormat(const WaveFormat& format) {
  Acm.Format = format;
  return TypeFromWaveFormat();
}

CodecType EncoderSettings::TypeFromWaveFormat() {
  // This is a reference into Acm, so no case below may write to Acm while it still reads the
  // header.
  const WaveFormat& format = Acm.Format;
  const CodecType type = EncoderTypeOf(format);
  const int32_t rate = format.SampleRate();
  const int32_t channels = format.nChannels;
  const int32_t bits = format.wBitsPerSample;

  switch (type) {
    // clang-format off
    case CodecType::Pcm:           Pcm = format; break;
    case CodecType::Lpcm:
    case CodecType::PcmBigEndian:  Lpcm = LpcmParams::FromHeader(format); break;
    case CodecType::Alaw:          Alaw = format.ToPcm16(); break;
    case CodecType::Ulaw:          Ulaw = format.ToPcm16(); break;
    case CodecType::MsAdpcm:       MsAdpcm = {rate, channels}; break;
    case CodecType::ImaAdpcm:      ImaAdpcm = ImaAdpcmFrom(format); break;
    case CodecType::Vox:           Vox.SampleRate = rate; break;
    case CodecType::G721:          G721.SampleRate = rate; break;
    case CodecType::G723:          G723 = {type, rate, bits}; break;
    case CodecType::G726:          G726 = {type, rate, bits}; break;
    case CodecType::G729:          G729.SampleRate = rate; break;
    case CodecType::Gsm:           Gsm.SampleRate = rate; break;
    case CodecType::Amr:           Amr = AmrFromBitrate(format); break;
    case CodecType::Mp2:           Mp2 = {rate, KilobitsOf(format), Mp2Mode{channels}}; break;
    case CodecType::Mp3:           UpdateMp3(Mp3, format); break;
    case CodecType::Aac:           UpdateAac(Aac, format); break;
    case CodecType::Ac3:           UpdateAc3(Ac3, format); break;
    case CodecType::OggVorbis:     UpdateVorbis(Vorbis, format); break;
    // The header carries no quality, so the one from SetMpcFormat is kept.
    case CodecType::Musepack:      Mpc.NominalBitrate = KilobitsOf(format); break;
    case CodecType::Flac:          Flac = {rate, channels, bits}; break;
    case CodecType::AppleLossless: Alac = {rate, channels}; break;
    // Other types change no settings, but the type is still returned.
    default:                       break;
      // clang-format on
  }
  return type;
}

void EncoderSettings::SetPcmFormat(const PcmFormat& format) {
  // Acm gets the same header, so a later Init with CodecType::Acm starts from this PCM format too.
  Pcm = Acm.Format = WaveFormat::FromPcm(format);
  Lpcm = LpcmParams::FromHeader(Pcm);
}

void EncoderSettings::SetMpcFormat(float quality) {
  constexpr std::array NominalBitrates = {18, 32, 56, 80, 128, 160, 192, 216, 256, 296, 320};
  // Written as a test for more than zero, so that NaN also becomes 0 and cannot reach the index
  // below.
  Mpc.Quality = quality > 0 ? std::min(quality, 10.0f) : 0.0f;
  // The quality, now from 0 to 10, is cut to an index into the eleven rates: 5.7 selects entry 5,
  // which is 160.
  Mpc.NominalBitrate = NominalBitrates[static_cast<size_t>(Mpc.Quality)];
}

WaveFormat TrueSpeechFormat() {
  constexpr uint16_t Revision = 1;
  constexpr uint16_t SamplesPerBlock = 240;
  // The numbers belong together: 8000 samples/s in blocks of 240 samples and 32 bytes make 1066.7
  // bytes/s, rounded up to 1067.
  WaveFormat format = {WaveTag::TrueSpeech, 1, 8000, 1067, 32, 1};
  format.Extend(Revision, SamplesPerBlock);
  // Fills the extension with zeros to 2 + 2 + 28 = 32 bytes.
  format.Extend(std::array<uint8_t, 28>{});
  return format;
}

}  // namespace tonvert
