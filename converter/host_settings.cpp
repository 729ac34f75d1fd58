/*
 * Moves settings between the host's COM objects and EncoderSettings. StoreHostSettings asks an
 * object which settings interface it offers, reads its properties into the matching encoder's
 * parameters and returns the codec type. A plain wave format goes through SetWaveFormat instead,
 * which chooses the codec itself. MakeWaveFormatHolder goes the other way and wraps a format in a
 * new host object. Properties that cannot be read count as 0, so the readers must give 0 a usable
 * meaning.
 */
#include <tonvert4/heap_block.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "converter/host_objects.h"

namespace tonvert {
namespace {

// The most bytes taken from a host's format. It must not exceed sizeof(WaveFormat), the size of
// the buffer they are copied into.
constexpr LONG MaxWaveFormatSize = 180;
// Added to a preset number, so that number 1 becomes preset 101.
constexpr int32_t FirstNumberedPreset = 100;
constexpr int32_t DefaultMp3Bitrate = 128;

Mp3EncoderParams ReadMp3Settings(IMp3EncoderSettings& object) {
  using I = IMp3EncoderSettings;
  const auto read = [&](auto get) { return ReadProperty(object, get); };
  // Hosts give bits a second, the encoder takes kbit/s: 320000 becomes 320. Anything below 1000 in
  // size comes out as 0 and is replaced by the default of 128.
  const LONG bitrate = read(&I::get_Bitrate) / 1000;
  const LONG presetCode = read(&I::get_PresetCode);
  // Capped so that adding FirstNumberedPreset reaches INT32_MAX at most. A number of 0 means no
  // preset and is not shifted.
  const LONG presetNumber =
      std::min<LONG>(read(&I::get_PresetNumber), INT32_MAX - FirstNumberedPreset);
  const LONG numberedPreset = presetNumber != 0 ? presetNumber + FirstNumberedPreset : 0;
  // A preset code takes precedence over a preset number. The "No" fields invert the host's
  // switches, so a switch that cannot be read turns the feature off.
  return {.SampleRate = read(&I::get_SampleRate),
          .Channels = read(&I::get_Channels),
          .StereoMode = Mp3StereoMode{read(&I::get_StereoMode)},
          .Bitrate = bitrate != 0 ? bitrate : DefaultMp3Bitrate,
          .MaxBitrate = read(&I::get_MaxBitrate) / 1000,
          .AbrBitrate = read(&I::get_AbrBitrate) / 1000,
          .VbrMethod = Mp3VbrMethod{read(&I::get_VbrMethod)},
          .VbrQuality = read(&I::get_VbrQuality),
          .VbrHardMinimum = read(&I::get_VbrHardMinimum) != 0,
          .WriteVbrHeader = read(&I::get_VbrHeader) != 0,
          .Quality = read(&I::get_Quality),
          .Preset = presetCode != 0 ? presetCode : numberedPreset,
          .Crc = read(&I::get_Crc) != 0,
          .NoBitReservoir = read(&I::get_BitReservoir) == 0,
          .NoShortBlocks = read(&I::get_ShortBlocks) == 0,
          .StrictIso = read(&I::get_ExtensionStrictIso) != 0,
          .AthMode = Mp3AthMode{read(&I::get_AthMode)},
          .Emphasis = read(&I::get_Emphasis),
          .LowPassFrequency = read(&I::get_LowPassFrequency),
          .LowPassWidth = read(&I::get_LowPassWidth),
          .HighPassFrequency = read(&I::get_HighPassFrequency),
          .HighPassWidth = read(&I::get_HighPassWidth)};
}

AacEncoderParams ReadAacSettings(IAacEncoderSettings& object) {
  using I = IAacEncoderSettings;
  const auto read = [&](auto get) { return ReadProperty(object, get); };
  // The bitrate is divided as an unsigned number, so the result fits int32_t whatever the host
  // gives. The MPEG version is fixed here and not read from the object.
  return {.Channels = read(&I::get_Channels),
          .ChannelMask = static_cast<uint32_t>(read(&I::get_ChannelMask)),
          .SampleRate = read(&I::get_SampleRate),
          .Bitrate = static_cast<int32_t>(static_cast<uint32_t>(read(&I::get_Bitrate)) / 1000),
          .ObjectType = AacObjectType{read(&I::get_ObjectType)},
          .QuantizerQuality = read(&I::get_QuantizerQuality),
          .MpegVersion = AacMpegVersion::Mpeg4,
          .Bandwidth = read(&I::get_Bandwidth)};
}

// Bitrates stay in bits a second here, whereas the MP3 and AAC readers convert theirs to kbit/s.
VorbisEncoderParams ReadVorbisSettings(IVorbisEncoderSettings& object) {
  using I = IVorbisEncoderSettings;
  const auto read = [&](auto get) { return ReadProperty(object, get); };
  return {.SampleRate = read(&I::get_SampleRate),
          .Channels = read(&I::get_Channels),
          .ChannelMask = static_cast<uint32_t>(read(&I::get_ChannelMask)),
          .Bitrate = read(&I::get_Bitrate),
          .MinBitrate = read(&I::get_MinBitrate),
          .MaxBitrate = read(&I::get_MaxBitrate),
          .Quality = read(&I::get_Quality),
          .Mode = VorbisMode{read(&I::get_Mode)},
          .LowPassFrequency = read(&I::get_LowPassFrequency),
          .Volume = read(&I::get_Volume),
          .ImpulseBlockBias = read(&I::get_ImpulseBlockBias)};
}

std::optional<WaveFormat> ReadWaveFormat(IWaveFormatHolder& holder) {
  WAVEFORMATEX* block = nullptr;
  LONG size = 0;
  if (FAILED(holder.GetCopy(&block, &size)) || !block) return std::nullopt;
  // Takes ownership before the size is checked, so the host's copy is freed on each way out from
  // here.
  const HeapBlock<WAVEFORMATEX> copy(block);
  if (size < static_cast<LONG>(WaveFormat::FixedSize)) return std::nullopt;

  // An extension keeps its declared length: what is not taken of it reads as zeros.
  std::array<uint8_t, sizeof(WaveFormat)> bytes{};
  // The size is at least FixedSize by now, hence positive. Of a 200-byte format 180 bytes are
  // copied, and the rest of the buffer stays zero.
  std::memcpy(bytes.data(), copy.get(), std::min(size, MaxWaveFormatSize));
  return WaveFormat::ParseTruncated(bytes);
}

}  // namespace

// The first interface that the object offers decides. A holder whose format cannot be read leaves
// the settings untouched and ends in nullopt, like an unknown object.
std::optional<CodecType> StoreHostSettings(IUnknown* format, EncoderSettings& settings) {
  const ComPtr<IUnknown> object(format);
  if (const auto mp3 = object.As<IMp3EncoderSettings>()) {
    settings.Mp3 = ReadMp3Settings(*mp3);
    return CodecType::Mp3;
  }
  if (const auto aac = object.As<IAacEncoderSettings>()) {
    settings.Aac = ReadAacSettings(*aac);
    return CodecType::Aac;
  }
  if (const auto vorbis = object.As<IVorbisEncoderSettings>()) {
    settings.Vorbis = ReadVorbisSettings(*vorbis);
    return CodecType::OggVorbis;
  }
  if (const auto holder = object.As<IWaveFormatHolder>()) {
    if (const auto wave = ReadWaveFormat(*holder)) return settings.SetWaveFormat(*wave);
  }
  return std::nullopt;
}

ComPtr<IUnknown> MakeWaveFormatHolder(const WaveFormat& format) {
  const auto holder = CreateHostObject<IWaveFormatHolder>(CLSID_WaveFormatHolder);
  const ByteView bytes = format.Bytes();
  const auto* header = reinterpret_cast<const WAVEFORMATEX*>(bytes.data());
  // The holder is tested first, so SetFormat is not called on a null one. The header points into
  // `format`, which has to stay alive during the call.
  if (!holder || FAILED(holder->SetFormat(header, static_cast<LONG>(bytes.size())))) return {};
  return holder.As<IUnknown>();
}

}  // namespace tonvert
