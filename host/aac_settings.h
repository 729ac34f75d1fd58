/*
 * Holds the AAC encoder settings that a host fills in and then passes to SetFormatAudio. Each
 * property pairs a getter and a putter over one field, and the putters here apply no range check
 * of their own. Sample rate, bitrate and channels live in CommonSettings.
 */
#pragma once

#include "host/common_settings.h"

namespace tonvert {

class CAacEncoderSettings final : public CommonSettings<CAacEncoderSettings, IAacEncoderSettings> {
 public:
  STDMETHODIMP get_ChannelMask(LONG* out) final { return ReturnValue(m_ChannelMask, out); }
  STDMETHODIMP put_ChannelMask(LONG value) final { return StoreValue(value, m_ChannelMask); }
  STDMETHODIMP get_QuantizerQuality(LONG* out) final {
    return ReturnValue(m_QuantizerQuality, out);
  }
  STDMETHODIMP put_QuantizerQuality(LONG value) final {
    return StoreValue(value, m_QuantizerQuality);
  }
  STDMETHODIMP get_Bandwidth(LONG* out) final { return ReturnValue(m_Bandwidth, out); }
  STDMETHODIMP put_Bandwidth(LONG value) final { return StoreValue(value, m_Bandwidth); }
  STDMETHODIMP get_Tns(VARIANT_BOOL* out) final { return ReturnValue(m_Tns, out); }
  STDMETHODIMP put_Tns(VARIANT_BOOL value) final { return StoreValue(value, m_Tns); }
  STDMETHODIMP get_ObjectType(LONG* out) final { return ReturnValue(m_ObjectType, out); }
  STDMETHODIMP put_ObjectType(LONG value) final { return StoreValue(value, m_ObjectType); }

 private:
  // These initial values are what a host sees in a new object, so they must agree with the
  // defaults documented in host_settings.h.
  LONG m_ChannelMask = 0;
  LONG m_QuantizerQuality = 100;
  LONG m_Bandwidth = 0;
  VARIANT_BOOL m_Tns = VARIANT_FALSE;
  LONG m_ObjectType = 2;
};

}  // namespace tonvert
