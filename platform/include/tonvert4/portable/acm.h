// The Audio Compression Manager, over a table of drivers. It comes with one, from extensible 32-bit
// float to 16-bit PCM.
#pragma once

#include <tonvert4/portable/types.h>
#include <tonvert4/portable/wave.h>

using MMRESULT = UINT;
inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
inline constexpr MMRESULT MMSYSERR_NOMEM = 7;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT ACMERR_NOTPOSSIBLE = 512;
inline constexpr MMRESULT ACMERR_UNPREPARED = 514;

inline constexpr UINT ACM_METRIC_MAX_SIZE_FORMAT = 50;
inline constexpr DWORD ACM_FORMATTAGDETAILSF_FORMATTAG = 0x1;
inline constexpr DWORD ACM_STREAMOPENF_NONREALTIME = 0x4;
inline constexpr DWORD ACM_STREAMSIZEF_SOURCE = 0x0;
inline constexpr DWORD ACM_STREAMSIZEF_DESTINATION = 0x1;
inline constexpr DWORD ACM_STREAMCONVERTF_BLOCKALIGN = 0x4;
inline constexpr DWORD ACM_STREAMCONVERTF_START = 0x10;
inline constexpr DWORD ACM_STREAMCONVERTF_END = 0x20;
inline constexpr DWORD ACMSTREAMHEADER_STATUSF_PREPARED = 0x20000;

using HACMOBJ = struct AcmObjectHandle*;
using HACMDRIVERID = struct AcmDriverIdHandle*;
using HACMDRIVER = struct AcmDriverHandle*;
using HACMSTREAM = struct AcmStreamHandle*;

#pragma pack(push, 1)

struct ACMSTREAMHEADER {
  DWORD cbStruct;
  DWORD fdwStatus;
  DWORD_PTR dwUser;
  BYTE* pbSrc;
  DWORD cbSrcLength;
  DWORD cbSrcLengthUsed;
  DWORD_PTR dwSrcUser;
  BYTE* pbDst;
  DWORD cbDstLength;
  DWORD cbDstLengthUsed;
  DWORD_PTR dwDstUser;
  DWORD dwReservedDriver[15];
};

#pragma pack(pop)

struct ACMFORMATTAGDETAILSW {
  DWORD cbStruct;
  DWORD dwFormatTagIndex;
  DWORD dwFormatTag;
  DWORD cbFormatSize;
  DWORD fdwSupport;
  DWORD cStandardFormats;
  WCHAR szFormatTag[48];
};

// Only the size of the largest format can be asked for.
STDAPI_(MMRESULT) acmMetrics(HACMOBJ object, UINT metric, void* value);

// Every driver is asked, for a format without restrictions.
STDAPI_(MMRESULT)
acmFormatSuggest(HACMDRIVER driver, WAVEFORMATEX* source, WAVEFORMATEX* destination, DWORD size,
                 DWORD flags);
STDAPI_(MMRESULT)
acmFormatTagDetailsW(HACMDRIVER driver, ACMFORMATTAGDETAILSW* details, DWORD flags);

// `object` is a stream.
STDAPI_(MMRESULT) acmDriverID(HACMOBJ object, HACMDRIVERID* id, DWORD flags);
STDAPI_(MMRESULT) acmDriverOpen(HACMDRIVER* driver, HACMDRIVERID id, DWORD flags);
STDAPI_(MMRESULT) acmDriverClose(HACMDRIVER driver, DWORD flags);

// Every driver is asked. There are no filters and no callbacks.
STDAPI_(MMRESULT)
acmStreamOpen(HACMSTREAM* stream, HACMDRIVER driver, WAVEFORMATEX* source,
              WAVEFORMATEX* destination, void* filter, DWORD_PTR callback, DWORD_PTR instance,
              DWORD flags);
STDAPI_(MMRESULT) acmStreamClose(HACMSTREAM stream, DWORD flags);
STDAPI_(MMRESULT) acmStreamSize(HACMSTREAM stream, DWORD given, DWORD* other, DWORD flags);
STDAPI_(MMRESULT) acmStreamPrepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD flags);
STDAPI_(MMRESULT) acmStreamConvert(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD flags);
STDAPI_(MMRESULT) acmStreamUnprepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD flags);

// The rest is this layer's own: on Windows, drivers are installed with the system.

// A stream turns each `Source` bytes into `Destination` bytes. Zeros stand for no stream.
struct AcmBlockSizes {
  DWORD Source;
  DWORD Destination;
};

// A codec for one format tag. It serves all of its streams, on any thread, and throws nothing.
struct IAcmDriver {
  virtual WORD FormatTag() = 0;
  virtual LPCWSTR FormatTagName() = 0;

  // Gives the PCM that it decodes `coded` to, or false.
  virtual BOOL Suggest(const WAVEFORMATEX* coded, WAVEFORMATEX* pcm) = 0;
  virtual AcmBlockSizes Open(const WAVEFORMATEX* source, const WAVEFORMATEX* destination) = 0;

  // Fills the header's destination, and sets both lengths used.
  virtual MMRESULT Convert(AcmBlockSizes sizes, ACMSTREAMHEADER* header, DWORD flags) = 0;
};

// Puts a driver before the others, for this process. It must outlive its entry and its streams.
STDAPI_(MMRESULT) acmDriverInstall(HACMDRIVERID* id, IAcmDriver* driver);
STDAPI_(MMRESULT) acmDriverRemove(HACMDRIVERID id, DWORD flags);
