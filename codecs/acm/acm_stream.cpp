/*
 * Wraps the conversion calls of the Audio Compression Manager so that their output is appended to
 * a GrowBuffer. Convert and Finish both ask the driver for the output size and then go through
 * Run, which makes one cycle of prepare, convert and unprepare and trims the buffer to what was
 * written. m_Started links the calls: the first run after opening, or after Finish, carries the
 * start flag.
 */
#include "codecs/acm/acm_stream.h"

#include <tonvert4/text.h>

#include <algorithm>
#include <vector>

#include "core/format_error.h"

namespace tonvert {
namespace {

// Some drivers write a little more than they announce.
constexpr size_t Slack = 1024;

WAVEFORMATEX* AsWindowsFormat(void* format) { return static_cast<WAVEFORMATEX*>(format); }

}  // namespace

WaveFormat SuggestAcmFormat(WaveFormat source) {
  DWORD largest = 0;
  acmMetrics(nullptr, ACM_METRIC_MAX_SIZE_FORMAT, &largest);
  // The longest format of the installed codecs has to fit; if the metric is not given, largest
  // stays 0 and the size of source serves.
  std::vector<uint8_t> room(std::max<size_t>(largest, sizeof source));
  RequireFormat(acmFormatSuggest(nullptr, AsWindowsFormat(&source), AsWindowsFormat(room.data()),
                                 static_cast<DWORD>(room.size()), 0) == MMSYSERR_NOERROR);
  return *WaveFormat::ParseTruncated(room);
}

AcmStream::AcmStream(WaveFormat source, WaveFormat destination) {
  HACMSTREAM stream = nullptr;
  RequireFormat(acmStreamOpen(&stream, nullptr, AsWindowsFormat(&source),
                              AsWindowsFormat(&destination), nullptr, 0, 0,
                              ACM_STREAMOPENF_NONREALTIME) == MMSYSERR_NOERROR);
  m_Stream.reset(stream);
}

size_t AcmStream::Size(size_t given, DWORD side) const {
  DWORD other = 0;
  const MMRESULT result = acmStreamSize(m_Stream.get(), static_cast<DWORD>(given), &other, side);
  return result == MMSYSERR_NOERROR ? other : 0;
}

size_t AcmStream::SourceSize(size_t destinationBytes) const {
  return Size(destinationBytes, ACM_STREAMSIZEF_DESTINATION);
}

std::optional<size_t> AcmStream::Convert(ByteView source, GrowBuffer& destination) {
  const size_t size = Size(source.size(), ACM_STREAMSIZEF_SOURCE);
  // No size is reported as nothing used, not as a rejection, so the caller can come back with more
  // input.
  if (size == 0) return 0;
  return Run(source, size, ACM_STREAMCONVERTF_BLOCKALIGN, destination);
}

void AcmStream::Finish(ByteView source, size_t heldBytes, GrowBuffer& destination) {
  // Even a source of no bytes needs an address.
  const uint8_t nothing = 0;
  Run(source.empty() ? ByteView(&nothing, 0) : source,
      Size(source.size() + heldBytes, ACM_STREAMSIZEF_SOURCE), ACM_STREAMCONVERTF_END, destination);
  m_Started = false;
}

std::optional<size_t> AcmStream::Run(ByteView source, size_t size, DWORD flags,
                                     GrowBuffer& destination) {
  // An announced 4000 bytes get room for 5024. The span points into destination, which must not
  // grow before the trim below.
  const std::span<uint8_t> room = destination.Extend(uint64_t{size} + Slack);
  ACMSTREAMHEADER header{};
  header.cbStruct = sizeof header;
  header.pbSrc = const_cast<uint8_t*>(source.data());
  header.cbSrcLength = static_cast<DWORD>(source.size());
  header.pbDst = room.data();
  header.cbDstLength = static_cast<DWORD>(room.size());
  if (!std::exchange(m_Started, true)) flags |= ACM_STREAMCONVERTF_START;

  MMRESULT result = acmStreamPrepareHeader(m_Stream.get(), &header, 0);
  if (result == MMSYSERR_NOERROR) {
    result = acmStreamConvert(m_Stream.get(), &header, flags);
    // Done whether or not the conversion worked, and before the buffer changes again.
    acmStreamUnprepareHeader(m_Stream.get(), &header, 0);
  }
  // Counts that go beyond either buffer are treated as a failed conversion.
  const bool converted = result == MMSYSERR_NOERROR && header.cbDstLengthUsed <= room.size() &&
                         header.cbSrcLengthUsed <= source.size();
  // If 4096 of 5024 bytes were written, 928 are dropped; after a failure all 5024 are, so
  // destination keeps its earlier size.
  destination.DropBack(room.size() - (converted ? header.cbDstLengthUsed : 0));
  return converted ? std::optional(size_t{header.cbSrcLengthUsed}) : std::nullopt;
}

std::string AcmStream::NameOf(WaveTag tag) const {
  HACMDRIVERID id = nullptr;
  HACMDRIVER driver = nullptr;
  if (acmDriverID(reinterpret_cast<HACMOBJ>(m_Stream.get()), &id, 0) != MMSYSERR_NOERROR ||
      acmDriverOpen(&driver, id, 0) != MMSYSERR_NOERROR) {
    return {};
  }
  ACMFORMATTAGDETAILSW details{};
  details.cbStruct = sizeof details;
  details.dwFormatTag = static_cast<DWORD>(tag);
  const MMRESULT result = acmFormatTagDetailsW(driver, &details, ACM_FORMATTAGDETAILSF_FORMATTAG);
  acmDriverClose(driver, 0);

  // A name may fill the array with no null at its end; find then gives npos and substr takes it
  // whole.
  const WideView name(details.szFormatTag, std::size(details.szFormatTag));
  return result == MMSYSERR_NOERROR ? ToUtf8(name.substr(0, name.find(WCHAR{}))) : "";
}

}  // namespace tonvert
