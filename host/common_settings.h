// The settings classes only keep values. What the values mean is told with their interfaces.
#pragma once

#include <tonvert4/host_settings.h>

#include "platform/server/com_object.h"

namespace tonvert {

template <class Self, class Settings>
class CommonSettings : public ComObject<Self, Settings> {
 public:
  STDMETHODIMP get_SampleRate(LONG* out) final { return ReturnValue(m_SampleRate, out); }
  STDMETHODIMP put_SampleRate(LONG value) final { return StoreValue(value, m_SampleRate); }
  STDMETHODIMP get_Bitrate(LONG* out) final { return ReturnValue(m_Bitrate, out); }
  STDMETHODIMP put_Bitrate(LONG value) final { return StoreValue(value, m_Bitrate); }
  STDMETHODIMP get_Channels(LONG* out) final { return ReturnValue(m_Channels, out); }
  STDMETHODIMP put_Channels(LONG value) final { return StoreValue(value, m_Channels); }

 private:
  LONG m_SampleRate = 44100;
  LONG m_Bitrate = 128000;
  LONG m_Channels = 2;
};

}  // namespace tonvert
