#include "converter/named_parameters.h"

#include <algorithm>
#include <array>

namespace tonvert {
namespace {

using PCM_CODEC::CDither;
using PCM_CODEC::CMixer;
using PCM_CODEC::CPcmConvert;
using Value = const ParameterValue&;

template <class Target>
struct NamedParameter {
  std::string_view Name;
  void (*Set)(Target&, Value);
};

// A gain is passed with this added, which makes every useful one positive.
constexpr int64_t GainOffsetDb = 92;

constexpr auto EncoderParameters = std::to_array<NamedParameter<ChunkConverter>>({
    {"WriteADTSHeaderAAC",
     [](ChunkConverter& converter, Value value) {
       converter.Compress().Settings().Aac.WriteAdts = value.Flag();
     }},
    {"WriteMpeg3VbrHeader",
     [](ChunkConverter& converter, Value value) {
       if (value.Path) converter.Compress().WriteVbrHeader(*value.Path);
     }},
});

constexpr auto ConversionParameters = std::to_array<NamedParameter<CPcmConvert>>({
    {"AutoRestartResampling",
     [](CPcmConvert& pcm, Value value) { pcm.Resampling().SetAutoRestart(value.Flag()); }},
    {"HighQualityResampling",
     [](CPcmConvert& pcm, Value value) { pcm.Resampling().SetHighQuality(value.Flag()); }},
    {"CalibratePosition",
     [](CPcmConvert& pcm, Value value) {
       pcm.SetCalibratePosition(value.First(), value.Second());
     }},
    {"RoomWidthHeight",
     [](CPcmConvert& pcm, Value value) { pcm.SetRoomWidthHeight(value.First(), value.Second()); }},
});

constexpr auto DitherParameters = std::to_array<NamedParameter<CDither>>({
    {"DitheringEnabled", [](CDither& dither, Value value) { dither.SetEnabled(value.Flag()); }},
    {"DitheringType",
     [](CDither& dither, Value value) { dither.SetType(PCM_CODEC::NoiseType{value.Integer()}); }},
    {"DitheringNoiseShapingEnabled",
     [](CDither& dither, Value value) { dither.SetNoiseShapingEnabled(value.Flag()); }},
    {"DitheringNoiseShapingType",
     [](CDither& dither, Value value) { dither.SetNoiseShapingType(value.Integer()); }},
});

constexpr auto MixerParameters = std::to_array<NamedParameter<CMixer>>({
{"ChannelsConfigDelayEnabled", [](CMixer& mixer, Value value) { mixer.SetDelayEnabled(value.Flag()); }},
{"ChannelsConfigDelayTime", [](CMixer& mixer, Value value) { mixer.SetDelayTime(value.First(), static_cast<uint32_t>(value.Second())); }},
{"ChannelsConfigDelayPreset", [](CMixer& mixer, Value value) { if (value.Integer() != 0) mixer.SetDelayPreset(value.Integer()); mixer.SetDelayEnabled(value.Integer() != 0); }},
{"ChannelsConfigLFEFrequency", [](CMixer& mixer, Value value) { mixer.SetLfeFrequency(static_cast<float>(value.Integer())); }},
{"LFERedirectEnabled", [](CMixer& mixer, Value value) { mixer.SetLfeEnabled(value.Flag()); }},
{"ChannelsConfigLFEEnabled", [](CMixer& mixer, Value value) { mixer.SetLfeEnabled(value.Flag()); }},
{"ChannelsConfigDbGain", [](CMixer& mixer, Value value) { mixer.SetDbGain(value.First(), value.Second() - GainOffsetDb); }},
{"ChannelsConfigDbGainPreset", [](CMixer& mixer, Value value) { mixer.SetDbGainPreset(value.Integer()); }},
{"ChannelsConfigDbGainEnabled", [](CMixer& mixer, Value) { mixer.SetDbGainPreset(0); }},
{"ChannelsConfigReverbEnabled", [](CMixer& mixer, Value value) { mixer.SetReverbEnabled(value.Flag()); }},
{"ChannelsConfigReverbPreset", [](CMixer& mixer, Value value) { if (value.Integer() != 0) mixer.SetReverbPreset(value.Integer()); mixer.SetReverbEnabled(value.Integer() != 0); }},
{"ChannelsConfigAsIsEnabled", [](CMixer& mixer, Value value) { mixer.SetAsIsEnabled(value.Flag()); }},
{"SetCalibrateEnabled", [](CMixer& mixer, Value value) { mixer.SetCalibrateEnabled(value.Flag()); }},
});

template <class Table, class Target>
void SetIfListed(const Table& table, Target& target, std::string_view name, Value value) {
  const auto parameter = std::ranges::find(table, name, &NamedParameter<Target>::Name);
  if (parameter != table.end()) parameter->Set(target, value);
}

}  // namespace

void SetNamedParameter(ChunkConverter& converter, std::string_view name,
                       const ParameterValue& value) {
  CPcmConvert& pcm = converter.Decompress().PcmConvert();
  SetIfListed(EncoderParameters, converter, name, value);
  SetIfListed(ConversionParameters, pcm, name, value);
  SetIfListed(DitherParameters, pcm.Dither(), name, value);
  SetIfListed(MixerParameters, pcm.Mixer(), name, value);
}

}  // namespace tonvert
