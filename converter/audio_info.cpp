/*
 * Answers COM property calls from the record that m_Record points at, without changing it. Most
 * values go out as they stand; the bit rate, block alignment and compression rate are first
 * brought into a range that callers can work with.
 */
#include "converter/audio_info.h"

#include <tonvert4/bstr.h>

#include <algorithm>

namespace tonvert {

const AudioInfoRecord CAudioInfo::Unbound;

STDMETHODIMP CAudioInfo::get_SampleRate(LONG* value) {
  return ReturnValue(m_Record->SampleRate, value);
}

STDMETHODIMP CAudioInfo::get_Bitrate(LONG* value) {
  // The limit is applied while the value is still a double, because converting one that is too
  // large for a LONG is undefined: 3000000000 reads as 2147483647.
  return ReturnValue(static_cast<LONG>(std::min<double>(m_Record->Bitrate, INT32_MAX)), value);
}

STDMETHODIMP CAudioInfo::get_Duration(DOUBLE* value) {
  return ReturnValue(m_Record->Duration, value);
}

STDMETHODIMP CAudioInfo::get_Samples(LONGLONG* value) {
  return ReturnValue(m_Record->Samples, value);
}

STDMETHODIMP CAudioInfo::get_Channels(LONG* value) {
  return ReturnValue(m_Record->Channels, value);
}

STDMETHODIMP CAudioInfo::get_ChannelsMask(LONG* value) {
  return ReturnValue(static_cast<LONG>(m_Record->ChannelsMask), value);
}

STDMETHODIMP CAudioInfo::get_SampleSize(LONG* value) {
  return ReturnValue(m_Record->SampleSize, value);
}

STDMETHODIMP CAudioInfo::get_FormatTag(LONG* value) {
  return ReturnValue(m_Record->FormatTag, value);
}

// A copy that cannot be made reads as the empty text, which a null BSTR is.
STDMETHODIMP CAudioInfo::get_FormatString(BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  // The result is already null, so a failed copy leaves it that way and the call still succeeds.
  // Detach gives the string to the caller, who has to free it.
  Guarded([&] { *value = Bstr(m_Record->FormatString).Detach(); });
  return S_OK;
}

STDMETHODIMP CAudioInfo::get_BlockAlign(LONG* value) {
  // A record with 0 reads as 1, so a caller can divide by it.
  return ReturnValue(std::max(m_Record->BlockAlign, 1), value);
}

STDMETHODIMP CAudioInfo::get_CompressRate(DOUBLE* value) {
  // A rate below 1 also reads as 1: 0.8 becomes 1.0.
  return ReturnValue(std::max(m_Record->CompressRate, 1.0), value);
}

STDMETHODIMP CAudioInfo::get_Size(LONGLONG* value) { return ReturnValue(m_Record->Size, value); }

}  // namespace tonvert
