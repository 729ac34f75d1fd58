#include <tonvert4/acm.h>
#include <tonvert4/text.h>

#include <limits>
#include <mutex>
#include <new>
#include <vector>

#include "core/wave_format.h"
#include "platform/portable/float_driver.h"
#include "platform/server/errors.h"

using namespace tonvert;

// The handles of a driver are its address.
struct AcmStreamHandle {
  IAcmDriver* Driver;
  AcmBlockSizes Sizes;
};

namespace {

class DriverTable {
 public:
  void Add(IAcmDriver* driver) {
    const std::lock_guard lock(m_Mutex);
    m_Installed.insert(m_Installed.begin(), driver);
  }

  bool Remove(IAcmDriver* driver) {
    const std::lock_guard lock(m_Mutex);
    return std::erase(m_Installed, driver) > 0;
  }

  // The first driver that `accepts`, or null.
  template <class Predicate>
  IAcmDriver* Find(Predicate accepts) {
    const std::lock_guard lock(m_Mutex);
    const auto found = std::ranges::find_if(m_Installed, accepts);
    if (found != m_Installed.end()) return *found;
    return accepts(&m_Float) ? &m_Float : nullptr;
  }

 private:
  std::mutex m_Mutex;
  std::vector<IAcmDriver*> m_Installed;
  FloatDriver m_Float;
};

DriverTable Drivers;

MMRESULT MarkHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD status) {
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (!header || header->cbStruct < sizeof *header) return MMSYSERR_INVALPARAM;
  header->fdwStatus = status;
  return MMSYSERR_NOERROR;
}

}  // namespace

MMRESULT acmDriverInstall(HACMDRIVERID* id, IAcmDriver* driver) {
  if (!id || !driver) return MMSYSERR_INVALPARAM;
  if (FAILED(Guarded([&] { Drivers.Add(driver); }))) return MMSYSERR_NOMEM;
  *id = reinterpret_cast<HACMDRIVERID>(driver);
  return MMSYSERR_NOERROR;
}

MMRESULT acmDriverRemove(HACMDRIVERID id, DWORD) {
  return Drivers.Remove(reinterpret_cast<IAcmDriver*>(id)) ? MMSYSERR_NOERROR
                                                           : MMSYSERR_INVALHANDLE;
}

MMRESULT acmDriverID(HACMOBJ object, HACMDRIVERID* id, DWORD) {
  if (!object || !id) return MMSYSERR_INVALPARAM;
  *id = reinterpret_cast<HACMDRIVERID>(reinterpret_cast<HACMSTREAM>(object)->Driver);
  return MMSYSERR_NOERROR;
}

MMRESULT acmDriverOpen(HACMDRIVER* driver, HACMDRIVERID id, DWORD) {
  if (!driver || !id) return MMSYSERR_INVALPARAM;
  *driver = reinterpret_cast<HACMDRIVER>(id);
  return MMSYSERR_NOERROR;
}

MMRESULT acmDriverClose(HACMDRIVER driver, DWORD) {
  return driver ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

MMRESULT acmMetrics(HACMOBJ, UINT metric, void* value) {
  if (metric != ACM_METRIC_MAX_SIZE_FORMAT || !value) return MMSYSERR_INVALPARAM;
  *static_cast<DWORD*>(value) = sizeof(WaveFormat);
  return MMSYSERR_NOERROR;
}

MMRESULT acmFormatSuggest(HACMDRIVER, WAVEFORMATEX* source, WAVEFORMATEX* destination, DWORD size,
                          DWORD) {
  if (!source || !destination || size < sizeof *destination) return MMSYSERR_INVALPARAM;
  const IAcmDriver* found = Drivers.Find([&](IAcmDriver* driver) {
    return driver->FormatTag() == source->wFormatTag && driver->Suggest(source, destination);
  });
  return found ? MMSYSERR_NOERROR : ACMERR_NOTPOSSIBLE;
}

MMRESULT acmFormatTagDetailsW(HACMDRIVER handle, ACMFORMATTAGDETAILSW* details, DWORD flags) {
  if (!handle || !details || flags != ACM_FORMATTAGDETAILSF_FORMATTAG) return MMSYSERR_INVALPARAM;
  auto* driver = reinterpret_cast<IAcmDriver*>(handle);
  if (details->dwFormatTag != driver->FormatTag()) return ACMERR_NOTPOSSIBLE;
  auto& name = details->szFormatTag;
  name[WideView(driver->FormatTagName()).copy(name, std::size(name) - 1)] = 0;
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamOpen(HACMSTREAM* stream, HACMDRIVER, WAVEFORMATEX* source,
                       WAVEFORMATEX* destination, void*, DWORD_PTR, DWORD_PTR, DWORD) {
  if (!stream || !source || !destination) return MMSYSERR_INVALPARAM;
  *stream = nullptr;
  AcmBlockSizes sizes{};
  IAcmDriver* found = Drivers.Find([&](IAcmDriver* driver) {
    const WORD tag = driver->FormatTag();
    if (tag != source->wFormatTag && tag != destination->wFormatTag) return false;
    sizes = driver->Open(source, destination);
    return sizes.Source > 0 && sizes.Destination > 0;
  });
  if (!found) return ACMERR_NOTPOSSIBLE;
  *stream = new (std::nothrow) AcmStreamHandle{found, sizes};
  return *stream ? MMSYSERR_NOERROR : MMSYSERR_NOMEM;
}

MMRESULT acmStreamClose(HACMSTREAM stream, DWORD) {
  if (!stream) return MMSYSERR_INVALHANDLE;
  delete stream;
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamSize(HACMSTREAM stream, DWORD given, DWORD* other, DWORD flags) {
  if (!stream || !other) return MMSYSERR_INVALPARAM;
  auto [givenBlock, otherBlock] = stream->Sizes;
  if (flags == ACM_STREAMSIZEF_DESTINATION) std::swap(givenBlock, otherBlock);
  const uint64_t size = uint64_t{given / givenBlock} * otherBlock;
  *other = size <= std::numeric_limits<DWORD>::max() ? static_cast<DWORD>(size) : 0;
  return *other > 0 ? MMSYSERR_NOERROR : ACMERR_NOTPOSSIBLE;
}

MMRESULT acmStreamPrepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD) {
  return MarkHeader(stream, header, ACMSTREAMHEADER_STATUSF_PREPARED);
}

MMRESULT acmStreamUnprepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD) {
  return MarkHeader(stream, header, 0);
}

MMRESULT acmStreamConvert(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD flags) {
  if (!stream || !header) return MMSYSERR_INVALPARAM;
  if (!(header->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)) return ACMERR_UNPREPARED;
  header->cbSrcLengthUsed = header->cbDstLengthUsed = 0;
  return stream->Driver->Convert(stream->Sizes, header, flags);
}
