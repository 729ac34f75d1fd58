/*
 * Builds the wave header that describes the converter's output, from the codec type and the
 * encoder settings, which it reads but doesn't change. BuildOutputHeader picks the case; most
 * cases fill a Fields with 64-bit numbers, and MakeHeader narrows them to the header's widths and
 * appends the codec's own extension. PCM starts from a stored header instead, and a host's own
 * format is passed on as it is. The order and width of the extension values are the layout that
 * readers of the header rely on.
 */
#include "converter/output_header.h"

#include <algorithm>
#include <array>

#include "converter/format_tags.h"
#include "core/arithmetic.h"

namespace tonvert {
namespace {

// The fixed part of a header, wide enough for whatever the settings multiply to.
struct Fields {
  WaveTag Tag;
  int64_t Channels = 1;
  int64_t Rate;
  int64_t ByteRate;
  // This and Bits are what a codec gets when its braces stop at the byte rate: AAC, AC-3 and AMR
  // headers say block size 1 and 16 bits.
  int64_t BlockAlign = 1;
  int64_t Bits = 16;
};

// The extension arguments are appended in the order given, and their types set their widths.
// Callers wrap numbers in Word or Dword for that reason; a bare int would shift what follows.
template <std::integral... Extension>
WaveFormat MakeHeader(const Fields& fields, Extension... extension) {
  WaveFormat header = {fields.Tag,
                       ToField<uint16_t>(fields.Channels),
                       ToField<uint32_t>(fields.Rate),
                       ToField<uint32_t>(fields.ByteRate),
                       ToField<uint16_t>(fields.BlockAlign),
                       ToField<uint16_t>(fields.Bits)};
  header.Extend(extension...);
  return header;
}

constexpr uint16_t Word(int64_t value) { return ToField<uint16_t>(value); }
constexpr uint32_t Dword(int64_t value) { return ToField<uint32_t>(value); }
constexpr int64_t ByteRateOf(int64_t kilobits) { return kilobits * BytesPerKilobit; }

// Works on a copy, so the stored settings keep the channel mask as it was set.
WaveFormat PcmHeader(WaveFormat header) {
  header.SetChannelMask(NormalizeChannelMask(header.nChannels, header.ChannelMask()));
  return header;
}

Fields UncompressedFields(WaveTag tag, const PcmFormat& pcm) {
  // The block size is narrowed before it is used, so the byte rate agrees with the block size that
  // the header will show. Stereo with 16 bits at 44100 Hz gives 2 * 16 / 8 = 4 bytes and 176400
  // bytes per second.
  const int64_t blockAlign = Word(int64_t{pcm.Channels} * pcm.BitsPerSample / 8);
  return {tag,        pcm.Channels,     pcm.SampleRate, blockAlign * pcm.SampleRate,
          blockAlign, pcm.BitsPerSample};
}

// A host's own DVD LPCM header is passed on whole, with the fields that mean nothing to us.
WaveFormat DvdLpcmHeader(const EncoderSettings& settings) {
  if (settings.Acm.Format.wFormatTag == WaveTag::Lpcm) return settings.Acm.Format;
  const PcmFormat& pcm = settings.Lpcm.Format;
  WaveFormat header =
      MakeHeader(UncompressedFields(WaveTag::Lpcm, pcm), Word(pcm.BitsPerSample), pcm.ChannelMask);
  // Set after MakeHeader, so that the header states the size of the DVD layout, whatever the two
  // values above add up to.
  header.cbSize = LpcmParams::DvdExtensionSize;
  return header;
}

// A code has 8 bits whatever the settings' sample size: stereo at 8000 Hz gives blocks of 2 bytes
// and 16000 bytes per second.
WaveFormat G711Header(WaveTag tag, const PcmFormat& pcm) {
  return MakeHeader(UncompressedFields(tag, {pcm.SampleRate, pcm.Channels, 8}));
}

WaveFormat MsAdpcmHeader(const MsAdpcmParams& params) {
  const int64_t blockAlign = Word(params.BlockAlign());
  const int64_t samples = params.SamplesPerBlock();
  // Bytes per second are blocks per second times block size: with 256 bytes and 500 samples in a
  // block, 8000 Hz gives 4096.
  const int64_t byteRate = MulDivRounded(params.SampleRate, blockAlign, samples);
  WaveFormat header =
      MakeHeader({WaveTag::MsAdpcm, params.Channels, params.SampleRate, byteRate, blockAlign, 4},
                 Word(samples), Word(MsAdpcmPredictors.size()));
  // The pairs follow their count, which comes from the same table, so the two can't disagree.
  for (const auto [coef1, coef2] : MsAdpcmPredictors) header.Extend(coef1, coef2);
  return header;
}

// The three packings differ in tag, byte rate and extension; the channel count is the coded one,
// not the one in the settings.
WaveFormat ImaAdpcmHeader(const ImaAdpcmParams& params) {
  // What these two packings have in place of their samples per block.
  constexpr uint16_t QuickTimeExtension = 65;
  constexpr uint16_t StreamedExtension = 0xCCCC;
  const int64_t channels = params.CodedChannels();
  const int64_t rate = params.SampleRate;
  const int64_t blockAlign = Word(params.BlockAlign());
  const int64_t samples = params.SamplesPerBlock();
  switch (params.Platform) {
    case ImaPlatform::QuickTime:
      return MakeHeader({WaveTag::ImaQuickTime, channels, rate,
                         MulDivRounded(rate, blockAlign, samples), blockAlign, 4},
                        QuickTimeExtension);
    case ImaPlatform::Streamed:
      // Block size and byte rate are fixed by the packing and don't use the values worked out
      // above: 22050 Hz gives 44100 bytes per second.
      return MakeHeader({WaveTag::ImaStreamed, channels, rate, 2 * rate, 2, 4}, StreamedExtension);
    default:
      // This division cuts off where the QuickTime case rounds: 22050 Hz with 512 bytes and 1017
      // samples in a block gives 11100, not 11101. The max keeps a block without samples from
      // dividing by zero.
      return MakeHeader({WaveTag::ImaAdpcm, channels, rate,
                         rate * blockAlign / std::max<int64_t>(samples, 1), blockAlign, 4},
                        Word(samples));
  }
}

Fields NarrowCodeFields(WaveTag tag, int64_t rate, int64_t blockAlign, int64_t bits) {
  return {tag, 1, rate, Word(blockAlign) * rate, blockAlign, bits};
}

WaveFormat G723OrG726Header(WaveTag tag, const G72xParams& params) {
  const int64_t bits = params.BitsPerCode;
  // A block of 4 * bits bytes holds 32 whole codes: with 3 bits it is 12 bytes, or 96 bits.
  return MakeHeader(NarrowCodeFields(tag, params.SampleRate, 4 * bits, bits), Word(0), Word(bits));
}

WaveFormat GsmHeader(int32_t rate) {
  constexpr std::array ListedRates = {8000, 11025, 16000, 22050, 32000};
  constexpr int64_t BlockAlign = 65;
  constexpr int64_t SamplesPerBlock = 320;
  // A rate outside the list counts as 44100 for the byte rate alone; the header still shows the
  // real one. 8000 Hz gives 8000 * 65 / 320 = 1625 bytes per second, and 12000 Hz gives 8957.
  const int64_t nominalRate = std::ranges::count(ListedRates, rate) != 0 ? rate : 44100;
  return MakeHeader(
      {WaveTag::Gsm, 1, rate, nominalRate * BlockAlign / SamplesPerBlock, BlockAlign, 0},
      Word(SamplesPerBlock));
}

WaveFormat Mp2Header(const Mp2EncoderParams& params) {
  constexpr uint16_t Mode = 1;
  constexpr uint16_t ModeExtension = 1;
  constexpr uint16_t Emphasis = 1;
  constexpr uint16_t Flags = 0;
  constexpr uint64_t TimeStamp = 0;
  const int32_t channels = params.Channels();
  const uint16_t layer = channels == 2 ? 2 : 8;  // 8 names no layer, but stored files have it
  // The byte rate field stays 0; the bit rate is in the extension instead, in bit/s, so 192 kbit/s
  // is stored as 192000.
  return MakeHeader({WaveTag::Mpeg, channels, params.SampleRate, 0, 1, 0}, layer,
                    Dword(int64_t{params.Bitrate} * 1000), Mode, ModeExtension, Emphasis, Flags,
                    TimeStamp);
}

WaveFormat Mp3Header(const Mp3EncoderParams& params) {
  constexpr uint16_t Id = 1;
  constexpr uint32_t Flags = 0x22;
  constexpr uint16_t FramesPerBlock = 1;
  constexpr uint16_t CodecDelay = 0;
  const int64_t rate = params.SampleRate;
  // The bit rate is in kbit/s: 128 at 44100 Hz gives 417 bytes, with the fraction cut off. A rate
  // of 0 would divide by zero and gives a size of 0.
  const int64_t mpeg1FrameBytes = rate > 0 ? int64_t{params.Bitrate} * 144000 / rate : 0;
  // Below the MPEG-1 rates a frame has half the size: 64 kbit/s at 22050 Hz gives 417 / 2 = 208.
  const int64_t blockSize = rate < LowestMpeg1Rate ? mpeg1FrameBytes / 2 : mpeg1FrameBytes;
  return MakeHeader(
      {WaveTag::Mp3, std::min(params.Channels, 2), rate, ByteRateOf(params.Bitrate), 1, 0}, Id,
      Flags, Word(blockSize), FramesPerBlock, CodecDelay);
}

WaveFormat AacHeader(const AacEncoderParams& params) {
  WaveFormat header =
      MakeHeader({WaveTag::Aac, params.Channels, params.SampleRate, ByteRateOf(params.Bitrate)},
                 params.ChannelMask, static_cast<uint16_t>(params.MpegVersion),
                 static_cast<uint16_t>(params.ObjectType));
  // Its length varies, so it goes after the fixed values, where it can't move them.
  header.Extend(params.DecoderSpecificInfo);
  return header;
}

WaveFormat VorbisHeader(const VorbisEncoderParams& params) {
  constexpr uint32_t HeaderVersion = 0x20070201;
  constexpr uint32_t LibraryVersion = 0x20070717;
  // The bit rate is in bit/s here, not kbit/s as for MP3 and AAC, so it is divided by 8: 128000
  // becomes 16000. The channel mask has a 16-bit field, and just its low half is kept.
  return MakeHeader(
      {WaveTag::OggVorbis, params.Channels, params.SampleRate, params.Bitrate / 8, 1024}, Word(0),
      HeaderVersion, LibraryVersion, static_cast<uint16_t>(params.ChannelMask));
}

WaveFormat AlacHeader(const AlacParams& params) {
  const int64_t channels = params.Channels;
  WaveFormat header = MakeHeader({WaveTag::AppleLossless, channels, params.SampleRate,
                                  channels * params.SampleRate, channels, 0});
  // The cookie must be the whole extension, since MakeLibraryDecoder gives the extension to the
  // decoder uncut.
  header.Extend(params.Cookie);
  return header;
}

}  // namespace

WaveFormat BuildOutputHeader(CodecType type, const EncoderSettings& settings) {
  switch (type) {
    case CodecType::Pcm:
      return PcmHeader(settings.Pcm);
    case CodecType::PcmBigEndian:
      return MakeHeader(UncompressedFields(WaveTag::PcmBigEndian, settings.Lpcm.Format),
                        settings.Lpcm.Format.ChannelMask);
    case CodecType::Lpcm:
      return DvdLpcmHeader(settings);
    case CodecType::Alaw:
      return G711Header(WaveTag::Alaw, settings.Alaw);
    case CodecType::Ulaw:
      return G711Header(WaveTag::Ulaw, settings.Ulaw);
    case CodecType::MsAdpcm:
      return MsAdpcmHeader(settings.MsAdpcm);
    case CodecType::ImaAdpcm:
      return ImaAdpcmHeader(settings.ImaAdpcm);
    case CodecType::Vox:
      return MakeHeader(NarrowCodeFields(WaveTag::Vox, settings.Vox.SampleRate, 4, 4));
    case CodecType::G721:
      return MakeHeader(NarrowCodeFields(WaveTag::G721, settings.G721.SampleRate, 4, 4), Word(4));
    case CodecType::G723:
      return G723OrG726Header(WaveTag::G723, settings.G723);
    case CodecType::G726:
      return G723OrG726Header(WaveTag::G726, settings.G726);
    case CodecType::G729:
      return MakeHeader(NarrowCodeFields(WaveTag::G729, settings.G729.SampleRate, 2, 16));
    case CodecType::Gsm:
      return GsmHeader(settings.Gsm.SampleRate);
    case CodecType::Amr:
      // The division drops the fraction: a nominal 4750 bit/s is written as 593 bytes per second.
      return MakeHeader(
          {WaveTag::Amr, 1, settings.Amr.SampleRate, settings.Amr.NominalBitrate() / 8},
          Word(settings.Amr.Mode));
    case CodecType::Mp2:
      return Mp2Header(settings.Mp2);
    case CodecType::Mp3:
      return Mp3Header(settings.Mp3);
    case CodecType::Aac:
      return AacHeader(settings.Aac);
    case CodecType::Ac3:
      return MakeHeader({WaveTag::Ac3, settings.Ac3.Channels, settings.Ac3.SampleRate,
                         ByteRateOf(settings.Ac3.Bitrate)});
    case CodecType::OggVorbis:
      return VorbisHeader(settings.Vorbis);
    case CodecType::Musepack:
      // Channels and rate are those of CD audio, whatever the settings. The byte rate is a
      // multiple of BytesPerKilobit, the form in which InputNegotiation compares Musepack headers.
      return MakeHeader({WaveTag::Musepack, CdFormat.Channels, CdFormat.SampleRate,
                         ByteRateOf(settings.Mpc.NominalBitrate), 4});
    case CodecType::Flac:
      // The sample rate stands in the byte rate field too; the real byte rate of lossless output
      // depends on the audio.
      return MakeHeader({WaveTag::Flac, settings.Flac.Channels, settings.Flac.SampleRate,
                         settings.Flac.SampleRate, 1, settings.Flac.BitsPerSample},
                        Dword(0));
    case CodecType::AppleLossless:
      return AlacHeader(settings.Alac);
    default:
      // A type without a case, Acm among them, gets the host's format unchanged.
      return settings.Acm.Format;
  }
}

}  // namespace tonvert
