// The host framework's encoder settings, which ITonvert4::SetFormatAudio takes. A setting keeps any
// value that it is given; what a new object holds is in brackets.
#pragma once

#include <tonvert4/com.h>
#include <tonvert4/ids.h>

namespace tonvert {

inline constexpr CLSID CLSID_Mp3EncoderSettings = TonvertGuid(0x10);
inline constexpr IID IID_IMp3EncoderSettings = TonvertGuid(0x11);
inline constexpr CLSID CLSID_AacEncoderSettings = TonvertGuid(0x12);
inline constexpr IID IID_IAacEncoderSettings = TonvertGuid(0x13);
inline constexpr CLSID CLSID_VorbisEncoderSettings = TonvertGuid(0x14);
inline constexpr IID IID_IVorbisEncoderSettings = TonvertGuid(0x15);

// How each of the three interfaces begins. It has no ID of its own.
struct IEncoderSettings : IUnknown {
  // Hz [44100]
  virtual STDMETHODIMP get_SampleRate(LONG* value) = 0;
  virtual STDMETHODIMP put_SampleRate(LONG value) = 0;
  // bit/s [128000]
  virtual STDMETHODIMP get_Bitrate(LONG* value) = 0;
  virtual STDMETHODIMP put_Bitrate(LONG value) = 0;
  // [2]
  virtual STDMETHODIMP get_Channels(LONG* value) = 0;
  virtual STDMETHODIMP put_Channels(LONG value) = 0;
};

struct IMp3EncoderSettings : IEncoderSettings {
  // 0 for none [0]
  virtual STDMETHODIMP get_PresetCode(LONG* value) = 0;
  virtual STDMETHODIMP put_PresetCode(LONG value) = 0;
  // Stands for the code 100 higher, where the code is 0 [0]
  virtual STDMETHODIMP get_PresetNumber(LONG* value) = 0;
  virtual STDMETHODIMP put_PresetNumber(LONG value) = 0;
  // bit/s [320000]
  virtual STDMETHODIMP get_MaxBitrate(LONG* value) = 0;
  virtual STDMETHODIMP put_MaxBitrate(LONG value) = 0;
  // 0 (best) to 9 [4]
  virtual STDMETHODIMP get_VbrQuality(LONG* value) = 0;
  virtual STDMETHODIMP put_VbrQuality(LONG value) = 0;
  // Negative for a constant rate, 0 to 3 for VBR, 4 for ABR [-1]
  virtual STDMETHODIMP get_VbrMethod(LONG* value) = 0;
  virtual STDMETHODIMP put_VbrMethod(LONG value) = 0;
  // bit/s [128000]
  virtual STDMETHODIMP get_AbrBitrate(LONG* value) = 0;
  virtual STDMETHODIMP put_AbrBitrate(LONG value) = 0;
  // 1 stereo, 2 joint stereo, 3 the encoder's choice, 4 dual channel [2]
  virtual STDMETHODIMP get_StereoMode(LONG* value) = 0;
  virtual STDMETHODIMP put_StereoMode(LONG value) = 0;
  // 0 (best, slowest) to 9 [5]
  virtual STDMETHODIMP get_Quality(LONG* value) = 0;
  virtual STDMETHODIMP put_Quality(LONG value) = 0;
  // [on]
  virtual STDMETHODIMP get_VbrHeader(VARIANT_BOOL* value) = 0;
  virtual STDMETHODIMP put_VbrHeader(VARIANT_BOOL value) = 0;
  // [on]
  virtual STDMETHODIMP get_BitReservoir(VARIANT_BOOL* value) = 0;
  virtual STDMETHODIMP put_BitReservoir(VARIANT_BOOL value) = 0;
  // Kept for the host; the encoder follows ExtensionStrictIso [off]
  virtual STDMETHODIMP get_StrictIso(VARIANT_BOOL* value) = 0;
  virtual STDMETHODIMP put_StrictIso(VARIANT_BOOL value) = 0;
  // [on]
  virtual STDMETHODIMP get_ShortBlocks(VARIANT_BOOL* value) = 0;
  virtual STDMETHODIMP put_ShortBlocks(VARIANT_BOOL value) = 0;
  // 0 none, 1 50/15 us, 2 CCITT J.17 [0]
  virtual STDMETHODIMP get_Emphasis(LONG* value) = 0;
  virtual STDMETHODIMP put_Emphasis(LONG value) = 0;
  // [off]
  virtual STDMETHODIMP get_ExtensionStrictIso(VARIANT_BOOL* value) = 0;
  virtual STDMETHODIMP put_ExtensionStrictIso(VARIANT_BOOL value) = 0;
  // [off]
  virtual STDMETHODIMP get_VbrHardMinimum(VARIANT_BOOL* value) = 0;
  virtual STDMETHODIMP put_VbrHardMinimum(VARIANT_BOOL value) = 0;
  // 0 normal, 1 ATH only, 2 no ATH, 3 ATH alone for short blocks [0]
  virtual STDMETHODIMP get_AthMode(SHORT* value) = 0;
  virtual STDMETHODIMP put_AthMode(SHORT value) = 0;
  // Hz; negative for no filter, 0 leaves it to the encoder [0]
  virtual STDMETHODIMP get_LowPassFrequency(LONG* value) = 0;
  virtual STDMETHODIMP put_LowPassFrequency(LONG value) = 0;
  // Hz; negative for no filter [-1]
  virtual STDMETHODIMP get_HighPassFrequency(LONG* value) = 0;
  virtual STDMETHODIMP put_HighPassFrequency(LONG value) = 0;
  // Hz [0]
  virtual STDMETHODIMP get_LowPassWidth(LONG* value) = 0;
  virtual STDMETHODIMP put_LowPassWidth(LONG value) = 0;
  // Hz [0]
  virtual STDMETHODIMP get_HighPassWidth(LONG* value) = 0;
  virtual STDMETHODIMP put_HighPassWidth(LONG value) = 0;
  // [off]
  virtual STDMETHODIMP get_Crc(VARIANT_BOOL* value) = 0;
  virtual STDMETHODIMP put_Crc(VARIANT_BOOL value) = 0;
};

struct IAacEncoderSettings : IEncoderSettings {
  // 0 for the default layout [0]
  virtual STDMETHODIMP get_ChannelMask(LONG* value) = 0;
  virtual STDMETHODIMP put_ChannelMask(LONG value) = 0;
  // Percent [100]
  virtual STDMETHODIMP get_QuantizerQuality(LONG* value) = 0;
  virtual STDMETHODIMP put_QuantizerQuality(LONG value) = 0;
  // Hz; 0 leaves it to the encoder [0]
  virtual STDMETHODIMP get_Bandwidth(LONG* value) = 0;
  virtual STDMETHODIMP put_Bandwidth(LONG value) = 0;
  // Kept for the host; the converter does not pass it on [off]
  virtual STDMETHODIMP get_Tns(VARIANT_BOOL* value) = 0;
  virtual STDMETHODIMP put_Tns(VARIANT_BOOL value) = 0;
  // 1 Main, 2 LC, 3 SSR, 4 LTP [2]
  virtual STDMETHODIMP get_ObjectType(LONG* value) = 0;
  virtual STDMETHODIMP put_ObjectType(LONG value) = 0;
};

struct IVorbisEncoderSettings : IEncoderSettings {
  // 0 for the default layout [0]
  virtual STDMETHODIMP get_ChannelMask(LONG* value) = 0;
  virtual STDMETHODIMP put_ChannelMask(LONG value) = 0;
  // bit/s; -1 for none [-1]
  virtual STDMETHODIMP get_MinBitrate(LONG* value) = 0;
  virtual STDMETHODIMP put_MinBitrate(LONG value) = 0;
  // bit/s; -1 for none [-1]
  virtual STDMETHODIMP get_MaxBitrate(LONG* value) = 0;
  virtual STDMETHODIMP put_MaxBitrate(LONG value) = 0;
  // Thousandths [400]
  virtual STDMETHODIMP get_Quality(LONG* value) = 0;
  virtual STDMETHODIMP put_Quality(LONG value) = 0;
  // 1 by Quality, 2 managed at Bitrate, 3 managed between the limits, 4 Bitrate on average [1]
  virtual STDMETHODIMP get_Mode(LONG* value) = 0;
  virtual STDMETHODIMP put_Mode(LONG value) = 0;
  // Hz; 0 leaves it to the encoder [0]
  virtual STDMETHODIMP get_LowPassFrequency(LONG* value) = 0;
  virtual STDMETHODIMP put_LowPassFrequency(LONG value) = 0;
  // [0]
  virtual STDMETHODIMP get_ImpulseBlockBias(DOUBLE* value) = 0;
  virtual STDMETHODIMP put_ImpulseBlockBias(DOUBLE value) = 0;
  // Percent [100]
  virtual STDMETHODIMP get_Volume(DOUBLE* value) = 0;
  virtual STDMETHODIMP put_Volume(DOUBLE value) = 0;
};

template <>
inline constexpr const IID& IidOf<IMp3EncoderSettings> = IID_IMp3EncoderSettings;
template <>
inline constexpr const IID& IidOf<IAacEncoderSettings> = IID_IAacEncoderSettings;
template <>
inline constexpr const IID& IidOf<IVorbisEncoderSettings> = IID_IVorbisEncoderSettings;

}  // namespace tonvert
