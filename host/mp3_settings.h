/*
 * Holds the options for MP3 encoding as a COM object, one plain member for each property. Getters
 * pass their member and the caller's pointer to ReturnValue, and setters pass the value and their
 * member to StoreValue, so the HRESULT comes from those helpers. Each setter works on one member,
 * so a client can call them in any order, and properties it leaves alone keep their initial
 * values.
 */
#pragma once

#include "host/common_settings.h"

namespace tonvert {

// The class names itself as a template argument, which gives the base the concrete type. The final
// on each method makes the compiler reject a signature that overrides nothing, so a property's
// type has to change in the interface and here together.
class CMp3EncoderSettings final : public CommonSettings<CMp3EncoderSettings, IMp3EncoderSettings> {
 public:
  STDMETHODIMP get_PresetCode(LONG* out) final { return ReturnValue(m_PresetCode, out); }
  // No other property follows a preset: after this call get_MaxBitrate still gives 320000 if it
  // was never set.
  STDMETHODIMP put_PresetCode(LONG value) final { return StoreValue(value, m_PresetCode); }
  STDMETHODIMP get_PresetNumber(LONG* out) final { return ReturnValue(m_PresetNumber, out); }
  STDMETHODIMP put_PresetNumber(LONG value) final { return StoreValue(value, m_PresetNumber); }
  STDMETHODIMP get_MaxBitrate(LONG* out) final { return ReturnValue(m_MaxBitrate, out); }
  STDMETHODIMP put_MaxBitrate(LONG value) final { return StoreValue(value, m_MaxBitrate); }
  STDMETHODIMP get_VbrQuality(LONG* out) final { return ReturnValue(m_VbrQuality, out); }
  STDMETHODIMP put_VbrQuality(LONG value) final { return StoreValue(value, m_VbrQuality); }
  STDMETHODIMP get_VbrMethod(LONG* out) final { return ReturnValue(m_VbrMethod, out); }
  STDMETHODIMP put_VbrMethod(LONG value) final { return StoreValue(value, m_VbrMethod); }
  STDMETHODIMP get_AbrBitrate(LONG* out) final { return ReturnValue(m_AbrBitrate, out); }
  STDMETHODIMP put_AbrBitrate(LONG value) final { return StoreValue(value, m_AbrBitrate); }
  STDMETHODIMP get_StereoMode(LONG* out) final { return ReturnValue(m_StereoMode, out); }
  STDMETHODIMP put_StereoMode(LONG value) final { return StoreValue(value, m_StereoMode); }
  STDMETHODIMP get_Quality(LONG* out) final { return ReturnValue(m_Quality, out); }
  STDMETHODIMP put_Quality(LONG value) final { return StoreValue(value, m_Quality); }
  STDMETHODIMP get_VbrHeader(VARIANT_BOOL* out) final { return ReturnValue(m_VbrHeader, out); }
  STDMETHODIMP put_VbrHeader(VARIANT_BOOL value) final { return StoreValue(value, m_VbrHeader); }
  STDMETHODIMP get_BitReservoir(VARIANT_BOOL* out) final {
    return ReturnValue(m_BitReservoir, out);
  }
  STDMETHODIMP put_BitReservoir(VARIANT_BOOL value) final {
    return StoreValue(value, m_BitReservoir);
  }
  STDMETHODIMP get_StrictIso(VARIANT_BOOL* out) final { return ReturnValue(m_StrictIso, out); }
  STDMETHODIMP put_StrictIso(VARIANT_BOOL value) final { return StoreValue(value, m_StrictIso); }
  STDMETHODIMP get_ShortBlocks(VARIANT_BOOL* out) final { return ReturnValue(m_ShortBlocks, out); }
  STDMETHODIMP put_ShortBlocks(VARIANT_BOOL value) final {
    return StoreValue(value, m_ShortBlocks);
  }
  STDMETHODIMP get_Emphasis(LONG* out) final { return ReturnValue(m_Emphasis, out); }
  STDMETHODIMP put_Emphasis(LONG value) final { return StoreValue(value, m_Emphasis); }
  STDMETHODIMP get_ExtensionStrictIso(VARIANT_BOOL* out) final {
    return ReturnValue(m_ExtensionStrictIso, out);
  }
  STDMETHODIMP put_ExtensionStrictIso(VARIANT_BOOL value) final {
    return StoreValue(value, m_ExtensionStrictIso);
  }
  STDMETHODIMP get_VbrHardMinimum(VARIANT_BOOL* out) final {
    return ReturnValue(m_VbrHardMinimum, out);
  }
  STDMETHODIMP put_VbrHardMinimum(VARIANT_BOOL value) final {
    return StoreValue(value, m_VbrHardMinimum);
  }
  // SHORT and VARIANT_BOOL are both typedefs of short, so overloads cannot tell this number from
  // the flags. A conversion added for flags would change this property too.
  STDMETHODIMP get_AthMode(SHORT* out) final { return ReturnValue(m_AthMode, out); }
  STDMETHODIMP put_AthMode(SHORT value) final { return StoreValue(value, m_AthMode); }
  STDMETHODIMP get_LowPassFrequency(LONG* out) final {
    return ReturnValue(m_LowPassFrequency, out);
  }
  STDMETHODIMP put_LowPassFrequency(LONG value) final {
    return StoreValue(value, m_LowPassFrequency);
  }
  STDMETHODIMP get_HighPassFrequency(LONG* out) final {
    return ReturnValue(m_HighPassFrequency, out);
  }
  STDMETHODIMP put_HighPassFrequency(LONG value) final {
    return StoreValue(value, m_HighPassFrequency);
  }
  STDMETHODIMP get_LowPassWidth(LONG* out) final { return ReturnValue(m_LowPassWidth, out); }
  // The width and frequency members share the type LONG, so naming the wrong one here would still
  // compile.
  STDMETHODIMP put_LowPassWidth(LONG value) final { return StoreValue(value, m_LowPassWidth); }
  STDMETHODIMP get_HighPassWidth(LONG* out) final { return ReturnValue(m_HighPassWidth, out); }
  STDMETHODIMP put_HighPassWidth(LONG value) final { return StoreValue(value, m_HighPassWidth); }
  STDMETHODIMP get_Crc(VARIANT_BOOL* out) final { return ReturnValue(m_Crc, out); }
  STDMETHODIMP put_Crc(VARIANT_BOOL value) final { return StoreValue(value, m_Crc); }

 private:
  LONG m_PresetCode = 0;
  LONG m_PresetNumber = 0;
  // Counted in bits per second, not kilobits: 320000 is 320 kbit/s, the highest bit rate of MPEG-1
  // Layer III.
  LONG m_MaxBitrate = 320000;
  LONG m_VbrQuality = 4;
  LONG m_VbrMethod = -1;
  LONG m_AbrBitrate = 128000;
  LONG m_StereoMode = 2;
  LONG m_Quality = 5;
  // VARIANT_TRUE is -1, not 1, so test the flags against VARIANT_FALSE; a test for 1 would miss a
  // set flag.
  VARIANT_BOOL m_VbrHeader = VARIANT_TRUE;
  VARIANT_BOOL m_BitReservoir = VARIANT_TRUE;
  VARIANT_BOOL m_StrictIso = VARIANT_FALSE;
  VARIANT_BOOL m_ShortBlocks = VARIANT_TRUE;
  LONG m_Emphasis = 0;
  VARIANT_BOOL m_ExtensionStrictIso = VARIANT_FALSE;
  VARIANT_BOOL m_VbrHardMinimum = VARIANT_FALSE;
  SHORT m_AthMode = 0;
  LONG m_LowPassFrequency = 0;  // the encoder suits it to the bit rate
  LONG m_HighPassFrequency = -1;
  LONG m_LowPassWidth = 0;
  LONG m_HighPassWidth = 0;
  VARIANT_BOOL m_Crc = VARIANT_FALSE;
};

}  // namespace tonvert
