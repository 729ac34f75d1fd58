// The names that ITonvert4::SetAdditionalParam takes; docs/parameters.md describes them.
#pragma once

#include <array>
#include <string_view>

namespace tonvert {

namespace ParameterName {

// Hosts pass these names as text, so the spelling of each string is part of the interface, while
// the constant's own name matters only to our code. A new name must also be added to
// SetterParameterNames below, or it will not be among those tried.
inline constexpr std::string_view WriteADTSHeaderAAC = "WriteADTSHeaderAAC";
inline constexpr std::string_view WriteMpeg3VbrHeader = "WriteMpeg3VbrHeader";
inline constexpr std::string_view AutoRestartResampling = "AutoRestartResampling";
inline constexpr std::string_view ChannelsConfigDelayEnabled = "ChannelsConfigDelayEnabled";
inline constexpr std::string_view ChannelsConfigDelayTime = "ChannelsConfigDelayTime";
inline constexpr std::string_view ChannelsConfigDelayPreset = "ChannelsConfigDelayPreset";
// The abbreviation is in capitals, and since case counts, "Lfe" would be another name.
inline constexpr std::string_view ChannelsConfigLFEFrequency = "ChannelsConfigLFEFrequency";
// Stands among the ChannelsConfig names but does not carry their prefix, so the group cannot be
// recognised by its prefix alone.
inline constexpr std::string_view LFERedirectEnabled = "LFERedirectEnabled";
inline constexpr std::string_view ChannelsConfigLFEEnabled = "ChannelsConfigLFEEnabled";
// Also the beginning of the next two names. Names have to be compared whole, as == on string_view
// does; a test for a common beginning would take "ChannelsConfigDbGainPreset" for this one.
inline constexpr std::string_view ChannelsConfigDbGain = "ChannelsConfigDbGain";
inline constexpr std::string_view ChannelsConfigDbGainPreset = "ChannelsConfigDbGainPreset";
inline constexpr std::string_view ChannelsConfigDbGainEnabled = "ChannelsConfigDbGainEnabled";
inline constexpr std::string_view ChannelsConfigReverbEnabled = "ChannelsConfigReverbEnabled";
inline constexpr std::string_view ChannelsConfigReverbPreset = "ChannelsConfigReverbPreset";
inline constexpr std::string_view ChannelsConfigAsIsEnabled = "ChannelsConfigAsIsEnabled";
inline constexpr std::string_view HighQualityResampling = "HighQualityResampling";
inline constexpr std::string_view DitheringEnabled = "DitheringEnabled";
// The noise-shaping settings below have a type and a switch of their own, so "DitheringType" and
// "DitheringNoiseShapingType" are separate names.
inline constexpr std::string_view DitheringType = "DitheringType";
inline constexpr std::string_view DitheringNoiseShapingEnabled = "DitheringNoiseShapingEnabled";
inline constexpr std::string_view DitheringNoiseShapingType = "DitheringNoiseShapingType";
inline constexpr std::string_view CalibratePosition = "CalibratePosition";
// "Set" belongs to the name itself and must be passed with it; the neighbouring CalibratePosition
// has no such prefix.
inline constexpr std::string_view SetCalibrateEnabled = "SetCalibrateEnabled";
// One name for what reads like two measures; there are no separate names for width and height.
inline constexpr std::string_view RoomWidthHeight = "RoomWidthHeight";

}  // namespace ParameterName

// In the order in which SetAdditionalParam tries them. Names are case-sensitive, and the converter
// ignores one that is not among these.
inline constexpr std::array SetterParameterNames = {
    ParameterName::WriteADTSHeaderAAC,
    ParameterName::WriteMpeg3VbrHeader,
    ParameterName::AutoRestartResampling,
    ParameterName::ChannelsConfigDelayEnabled,
    ParameterName::ChannelsConfigDelayTime,
    ParameterName::ChannelsConfigDelayPreset,
    ParameterName::ChannelsConfigLFEFrequency,
    ParameterName::LFERedirectEnabled,
    ParameterName::ChannelsConfigLFEEnabled,
    ParameterName::ChannelsConfigDbGain,
    ParameterName::ChannelsConfigDbGainPreset,
    ParameterName::ChannelsConfigDbGainEnabled,
    ParameterName::ChannelsConfigReverbEnabled,
    ParameterName::ChannelsConfigReverbPreset,
    ParameterName::ChannelsConfigAsIsEnabled,
    ParameterName::HighQualityResampling,
    ParameterName::DitheringEnabled,
    ParameterName::DitheringType,
    ParameterName::DitheringNoiseShapingEnabled,
    ParameterName::DitheringNoiseShapingType,
    ParameterName::CalibratePosition,
    ParameterName::SetCalibrateEnabled,
    ParameterName::RoomWidthHeight,
};

}  // namespace tonvert
