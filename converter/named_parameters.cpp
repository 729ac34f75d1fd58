/*
 * Maps parameter names to setters through four constant tables, one for each kind of object that
 * is set: the converter, its PCM conversion, the dither and the mixer. SetNamedParameter finds
 * these objects and runs the name through each table in turn; where it is listed, the entry reads
 * the raw value in the form it needs, as a flag, an integer, a pair or a path. A name that no
 * table lists changes nothing.
 */
#include "converter/named_parameters.h"

#include <tonvert4/parameters.h>

#include <algorithm>
#include <array>

namespace tonvert {
namespace {

using PCM_CODEC::CDither;
using PCM_CODEC::CMixer;
using PCM_CODEC::CPcmConvert;
using Value = const ParameterValue&;

// Set is a plain function pointer, so the tables can be constexpr; a lambda used as an entry must
// therefore capture nothing.
template <class Target>
struct NamedParameter {
  std::string_view Name;
  void (*Set)(Target&, Value);
};

// A gain is passed with this added, which makes every useful one positive.
constexpr int64_t GainOffsetDb = 92;

// For a parameter whose value goes to one setter as it is.
template <auto Setter, class Target>
void SetFlag(Target& target, Value value) {
  (target.*Setter)(value.Flag());
}

// Takes the low 32 bits of the value as a signed number; the upper half is ignored.
template <auto Setter, class Target>
void SetInteger(Target& target, Value value) {
  (target.*Setter)(value.Integer());
}

// The first number is in the upper 32 bits and the second in the lower: 0x0000000300000005 gives 3
// and 5.
template <auto Setter, class Target>
void SetPair(Target& target, Value value) {
  (target.*Setter)(value.First(), value.Second());
}

constexpr auto EncoderParameters = std::to_array<NamedParameter<ChunkConverter>>({
    {ParameterName::WriteADTSHeaderAAC,
     [](ChunkConverter& converter, Value value) {
       // Just stores the flag in the encoder settings, next to those that the output header is
       // built from.
       converter.Compress().Settings().Aac.WriteAdts = value.Flag();
     }},
    {ParameterName::WriteMpeg3VbrHeader,
     [](ChunkConverter& converter, Value value) {
       // A value that isn't a text has no path and is ignored.
       if (value.Path) converter.Compress().WriteVbrHeader(*value.Path);
     }},
});

constexpr auto ConversionParameters = std::to_array<NamedParameter<CPcmConvert>>({
    {ParameterName::AutoRestartResampling,
     [](CPcmConvert& pcm, Value value) { pcm.Resampling().SetAutoRestart(value.Flag()); }},
    {ParameterName::HighQualityResampling,
     [](CPcmConvert& pcm, Value value) { pcm.Resampling().SetHighQuality(value.Flag()); }},
    {ParameterName::CalibratePosition, SetPair<&CPcmConvert::SetCalibratePosition>},
    {ParameterName::RoomWidthHeight, SetPair<&CPcmConvert::SetRoomWidthHeight>},
});

constexpr auto DitherParameters = std::to_array<NamedParameter<CDither>>({
    {ParameterName::DitheringEnabled, SetFlag<&CDither::SetEnabled>},
    {ParameterName::DitheringType,
     [](CDither& dither, Value value) { dither.SetType(PCM_CODEC::NoiseType{value.Integer()}); }},
    {ParameterName::DitheringNoiseShapingEnabled, SetFlag<&CDither::SetNoiseShapingEnabled>},
    {ParameterName::DitheringNoiseShapingType, SetInteger<&CDither::SetNoiseShapingType>},
});

// Second is signed, so the cast restores the unsigned time that was passed in the low half.
void SetDelayTime(CMixer& mixer, Value value) {
  mixer.SetDelayTime(value.First(), static_cast<uint32_t>(value.Second()));
}

// The second number is the gain plus 92: 92 means 0 dB and 86 means -6 dB. The offset is 64 bits
// wide, so even the lowest 32-bit value can't overflow in the subtraction.
void SetDbGain(CMixer& mixer, Value value) {
  mixer.SetDbGain(value.First(), value.Second() - GainOffsetDb);
}

void SetLfeFrequency(CMixer& mixer, Value value) {
  mixer.SetLfeFrequency(static_cast<float>(value.Integer()));
}

// Doesn't read the value: whatever is passed, true or false, gain preset 0 is set.
void ResetDbGains(CMixer& mixer, Value) { mixer.SetDbGainPreset(0); }

// Preset 0 switches the effect off and keeps its values; any other is loaded and switches it on.
template <auto Load, auto Enable>
void SetPreset(CMixer& mixer, Value value) {
  // The preset is loaded before the switch is set, so the effect doesn't come on with the values
  // it had before.
  const int32_t preset = value.Integer();
  if (preset != 0) (mixer.*Load)(preset);
  (mixer.*Enable)(preset != 0);
}

// Some names share a switch, and the later call wins: LFERedirectEnabled and
// ChannelsConfigLFEEnabled set the same one, and a delay or reverb preset overrides that effect's
// own Enabled parameter.
constexpr auto MixerParameters = std::to_array<NamedParameter<CMixer>>({
    {ParameterName::ChannelsConfigDelayEnabled, SetFlag<&CMixer::SetDelayEnabled>},
    {ParameterName::ChannelsConfigDelayTime, SetDelayTime},
    {ParameterName::ChannelsConfigDelayPreset,
     SetPreset<&CMixer::SetDelayPreset, &CMixer::SetDelayEnabled>},
    {ParameterName::ChannelsConfigLFEFrequency, SetLfeFrequency},
    {ParameterName::LFERedirectEnabled, SetFlag<&CMixer::SetLfeEnabled>},
    {ParameterName::ChannelsConfigLFEEnabled, SetFlag<&CMixer::SetLfeEnabled>},
    {ParameterName::ChannelsConfigDbGain, SetDbGain},
    {ParameterName::ChannelsConfigDbGainPreset, SetInteger<&CMixer::SetDbGainPreset>},
    {ParameterName::ChannelsConfigDbGainEnabled, ResetDbGains},
    {ParameterName::ChannelsConfigReverbEnabled, SetFlag<&CMixer::SetReverbEnabled>},
    {ParameterName::ChannelsConfigReverbPreset,
     SetPreset<&CMixer::SetReverbPreset, &CMixer::SetReverbEnabled>},
    {ParameterName::ChannelsConfigAsIsEnabled, SetFlag<&CMixer::SetAsIsEnabled>},
    {ParameterName::SetCalibrateEnabled, SetFlag<&CMixer::SetCalibrateEnabled>},
});

// Adding a name to SetterParameterNames without an entry here breaks the build. The sum is 2 + 4 +
// 4 + 13 = 23; just the counts are compared, not the names.
static_assert(EncoderParameters.size() + ConversionParameters.size() + DitherParameters.size() +
                  MixerParameters.size() ==
              SetterParameterNames.size());

// Searches from the front for an exact match and does nothing if there is none. The table's
// entries must be made for this very Target type.
template <class Table, class Target>
void SetIfListed(const Table& table, Target& target, std::string_view name, Value value) {
  const auto parameter = std::ranges::find(table, name, &NamedParameter<Target>::Name);
  if (parameter != table.end()) parameter->Set(target, value);
}

}  // namespace

void SetNamedParameter(ChunkConverter& converter, std::string_view name,
                       const ParameterValue& value) {
  // Dither and mixer are reached through the PCM conversion of the decompressing side, so these
  // parameters act there and not on the encoder.
  CPcmConvert& pcm = converter.Decompress().PcmConvert();
  SetIfListed(EncoderParameters, converter, name, value);
  SetIfListed(ConversionParameters, pcm, name, value);
  SetIfListed(DitherParameters, pcm.Dither(), name, value);
  SetIfListed(MixerParameters, pcm.Mixer(), name, value);
}

}  // namespace tonvert
