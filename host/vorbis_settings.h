/*
 * Holds the options for Vorbis encoding as a COM object, in the same way as the MP3 settings: each
 * getter and setter passes one member to a shared helper. No setter compares its value with
 * another property, so the minimum and maximum bit rates can be set in either order.
 */
#pragma once

#include "host/common_settings.h"

namespace tonvert {

class CVorbisEncoderSettings final
    : public CommonSettings<CVorbisEncoderSettings, IVorbisEncoderSettings> {
 public:
  STDMETHODIMP get_ChannelMask(LONG* out) final { return ReturnValue(m_ChannelMask, out); }
  STDMETHODIMP put_ChannelMask(LONG value) final { return StoreValue(value, m_ChannelMask); }
  STDMETHODIMP get_MinBitrate(LONG* out) final { return ReturnValue(m_MinBitrate, out); }
  STDMETHODIMP put_MinBitrate(LONG value) final { return StoreValue(value, m_MinBitrate); }
  STDMETHODIMP get_MaxBitrate(LONG* out) final { return ReturnValue(m_MaxBitrate, out); }
  STDMETHODIMP put_MaxBitrate(LONG value) final { return StoreValue(value, m_MaxBitrate); }
  STDMETHODIMP get_Quality(LONG* out) final { return ReturnValue(m_Quality, out); }
  STDMETHODIMP put_Quality(LONG value) final { return StoreValue(value, m_Quality); }
  STDMETHODIMP get_Mode(LONG* out) final { return ReturnValue(m_Mode, out); }
  STDMETHODIMP put_Mode(LONG value) final { return StoreValue(value, m_Mode); }
  STDMETHODIMP get_LowPassFrequency(LONG* out) final {
    return ReturnValue(m_LowPassFrequency, out);
  }
  STDMETHODIMP put_LowPassFrequency(LONG value) final {
    return StoreValue(value, m_LowPassFrequency);
  }
  STDMETHODIMP get_ImpulseBlockBias(DOUBLE* out) final {
    return ReturnValue(m_ImpulseBlockBias, out);
  }
  STDMETHODIMP put_ImpulseBlockBias(DOUBLE value) final {
    return StoreValue(value, m_ImpulseBlockBias);
  }
  STDMETHODIMP get_Volume(DOUBLE* out) final { return ReturnValue(m_Volume, out); }
  STDMETHODIMP put_Volume(DOUBLE value) final { return StoreValue(value, m_Volume); }

 private:
  // LONG is signed, so a mask with its top bit set reads back as a negative number: 0x80000000
  // gives -2147483648.
  LONG m_ChannelMask = 0;
  // No real bit rate is negative, so -1 cannot be mistaken for a limit that a client chose.
  LONG m_MinBitrate = -1;
  LONG m_MaxBitrate = -1;
  LONG m_Quality = 400;
  LONG m_Mode = 1;
  LONG m_LowPassFrequency = 0;
  DOUBLE m_ImpulseBlockBias = 0;
  // A DOUBLE keeps fractions such as 99.5, which a LONG property would lose.
  DOUBLE m_Volume = 100;
};

}  // namespace tonvert
