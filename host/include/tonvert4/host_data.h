// The host framework's carriers of formats, bytes and audio.
//
// Sizes are in bytes, and times in milliseconds. Allocating gives zeros in place of what was there,
// and E_INVALIDARG for a negative size. A pointer to a buffer or a format block is into the
// object's own storage: it may be written through, is never freed by the caller, and holds until
// the next allocation. It is null until the first, and not null after one of no bytes.
#pragma once

#include <tonvert4/com.h>
#include <tonvert4/ids.h>

namespace tonvert {

inline constexpr CLSID CLSID_WaveFormatHolder = TonvertGuid(0x16);
inline constexpr IID IID_IWaveFormatHolder = TonvertGuid(0x17);
inline constexpr CLSID CLSID_ByteBuffer = TonvertGuid(0x18);
inline constexpr IID IID_IByteBuffer = TonvertGuid(0x19);
inline constexpr CLSID CLSID_AudioDataWithHeader = TonvertGuid(0x1A);
inline constexpr IID IID_IAudioDataWithHeader = TonvertGuid(0x1B);
inline constexpr CLSID CLSID_AudioDataWithFormat = TonvertGuid(0x1C);
inline constexpr IID IID_IAudioDataWithFormat = TonvertGuid(0x1D);

// A WAVEFORMATEX with its extension.
struct IWaveFormatHolder : IUnknown {
  // The copy is a block of the process heap, which the caller frees; null and 0 while none is held.
  virtual STDMETHODIMP GetCopy(WAVEFORMATEX** format, LONG* size) = 0;
  virtual STDMETHODIMP SetFormat(const WAVEFORMATEX* format, LONG size) = 0;
};

// Late binding has Allocate (1) and Size (2).
struct IByteBuffer : IDispatch {
  virtual STDMETHODIMP Allocate(LONG size) = 0;
  virtual STDMETHODIMP get_Buffer(BYTE** buffer) = 0;
  virtual STDMETHODIMP get_Size(LONG* size) = 0;
};

// How each of the two forms of audio data begins. It has no ID of its own.
struct IAudioData : IUnknown {
  // Also sets the data size.
  virtual STDMETHODIMP Allocate(LONG size) = 0;
  virtual STDMETHODIMP get_Buffer(BYTE** buffer) = 0;

  // The bytes in use. More than were allocated are refused with E_INVALIDARG.
  virtual STDMETHODIMP get_DataSize(LONG* size) = 0;
  virtual STDMETHODIMP put_DataSize(LONG size) = 0;

  virtual STDMETHODIMP get_StartTime(DOUBLE* time) = 0;
  virtual STDMETHODIMP put_StartTime(DOUBLE time) = 0;
  virtual STDMETHODIMP get_Duration(DOUBLE* duration) = 0;
  virtual STDMETHODIMP put_Duration(DOUBLE duration) = 0;
};

// The buffer is a whole chunk: a WAVEFORMATEX, its extension, then the audio.
struct IAudioDataWithHeader : IAudioData {};

// The buffer is the audio alone, and its WAVEFORMATEX is in a block of its own.
struct IAudioDataWithFormat : IAudioData {
  virtual STDMETHODIMP AllocateFormat(LONG size) = 0;
  virtual STDMETHODIMP get_Format(BYTE** format) = 0;
  virtual STDMETHODIMP get_FormatSize(LONG* size) = 0;
};

template <>
inline constexpr const IID& IidOf<IWaveFormatHolder> = IID_IWaveFormatHolder;
template <>
inline constexpr const IID& IidOf<IByteBuffer> = IID_IByteBuffer;
template <>
inline constexpr const IID& IidOf<IAudioDataWithHeader> = IID_IAudioDataWithHeader;
template <>
inline constexpr const IID& IidOf<IAudioDataWithFormat> = IID_IAudioDataWithFormat;

}  // namespace tonvert
