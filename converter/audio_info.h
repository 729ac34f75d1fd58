#pragma once

#include <tonvert4/tonvert4.h>

#include "converter/audio_info_record.h"
#include "converter/dispatch_tables.h"
#include "platform/server/com_object.h"
#include "platform/server/dispatch.h"
#include "platform/server/object_with_site.h"

namespace tonvert {

// A view of one of a converter's records. It does not keep the converter alive: without one, it
// reports an empty record.
class CAudioInfo final
    : public ComObject<CAudioInfo, Dispatch<IAudioInfo, AudioInfoMembers>, ObjectWithSite> {
 public:
  CAudioInfo() = default;
  explicit CAudioInfo(const AudioInfoRecord& record) : m_Record(&record) {}

  // To be called before the record goes.
  void Unbind() { m_Record = &Unbound; }

  STDMETHODIMP get_SampleRate(LONG* value) override;
  STDMETHODIMP get_Bitrate(LONG* value) override;
  STDMETHODIMP get_Duration(DOUBLE* value) override;
  STDMETHODIMP get_Samples(LONGLONG* value) override;
  STDMETHODIMP get_Channels(LONG* value) override;
  STDMETHODIMP get_ChannelsMask(LONG* value) override;
  STDMETHODIMP get_SampleSize(LONG* value) override;
  STDMETHODIMP get_FormatTag(LONG* value) override;
  STDMETHODIMP get_FormatString(BSTR* value) override;
  STDMETHODIMP get_BlockAlign(LONG* value) override;
  STDMETHODIMP get_CompressRate(DOUBLE* value) override;
  STDMETHODIMP get_Size(LONGLONG* value) override;

 private:
  static const AudioInfoRecord Unbound;

  const AudioInfoRecord* m_Record = &Unbound;
};

}  // namespace tonvert
