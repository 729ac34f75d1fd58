// The converter's COM interfaces; docs/api.md describes them in full.
#pragma once

#include <tonvert4/com.h>
#include <tonvert4/formats.h>
#include <tonvert4/ids.h>

namespace tonvert {

inline constexpr CLSID CLSID_Tonvert4 = TonvertGuid(0x01);
inline constexpr CLSID CLSID_AudioInfo = TonvertGuid(0x02);
inline constexpr IID IID_ITonvert4 = TonvertGuid(0x03);
inline constexpr IID IID_IAudioInfo = TonvertGuid(0x04);
inline constexpr GUID LIBID_DolvexTonvert4Lib = TonvertGuid(0x05);

// The results that come with error information, and its description.
enum ConverterError : HRESULT {
  MemoryError = static_cast<HRESULT>(0x80040302),          // "Memory error."
  FileFormatError = static_cast<HRESULT>(0x80040304),      // "File format error."
  InvalidArgument = static_cast<HRESULT>(0x80040308),      // "Invalid argument."
  ControlNotInstalled = static_cast<HRESULT>(0x80040309),  // "Control not installed."
};

// One side of a converter, as it is at the moment of each call.
struct IAudioInfo : IDispatch {
  virtual STDMETHODIMP get_SampleRate(LONG* value) = 0;
  // kbit/s on the output side, bit/s on the input side
  virtual STDMETHODIMP get_Bitrate(LONG* value) = 0;
  // Milliseconds
  virtual STDMETHODIMP get_Duration(DOUBLE* value) = 0;
  // Sample frames
  virtual STDMETHODIMP get_Samples(LONGLONG* value) = 0;
  virtual STDMETHODIMP get_Channels(LONG* value) = 0;
  virtual STDMETHODIMP get_ChannelsMask(LONG* value) = 0;
  // Bits
  virtual STDMETHODIMP get_SampleSize(LONG* value) = 0;
  virtual STDMETHODIMP get_FormatTag(LONG* value) = 0;
  virtual STDMETHODIMP get_FormatString(BSTR* value) = 0;
  virtual STDMETHODIMP get_BlockAlign(LONG* value) = 0;
  virtual STDMETHODIMP get_CompressRate(DOUBLE* value) = 0;
  // Bytes
  virtual STDMETHODIMP get_Size(LONGLONG* value) = 0;
};

// Set a format, call InitConverter, then convert chunk after chunk. A chunk is a WAVEFORMATEX, its
// extension, then audio that may be cut anywhere.
struct ITonvert4 : IDispatch {
  // `type` is a CodecType. The settings stored so far take effect here, and only here.
  virtual STDMETHODIMP InitConverter(LONG type) = 0;

  // An empty input ends the stream. The input's header is rewritten with what the decoder found.
  virtual STDMETHODIMP ConvertArray(SAFEARRAY** input, SAFEARRAY** output) = 0;
  // The same for an IAudioDataWithHeader or IAudioDataWithFormat; "DEINIT" ends the stream.
  virtual STDMETHODIMP ConvertArray2(IUnknown* input, IUnknown** output) = 0;

  // The setters make their type CodecType::Current, except those of GSM, MS ADPCM, IMA ADPCM and
  // MP2. Bit rates are in bit/s for Ogg Vorbis and MP3, and in kbit/s for MP2 and AC-3.
  virtual STDMETHODIMP SetFormatPCM(LONG sampleRate, LONG channels, LONG sampleSize,
                                    LONG channelsMask) = 0;
  virtual STDMETHODIMP SetFormatGSM(LONG sampleRate) = 0;
  virtual STDMETHODIMP SetFormatMSADPCM(LONG sampleRate, LONG channels) = 0;
  virtual STDMETHODIMP SetFormatIMAADPCM(LONG sampleRate, LONG channels, LONG platform) = 0;
  virtual STDMETHODIMP SetFormatALAW(LONG sampleRate, LONG channels) = 0;
  virtual STDMETHODIMP SetFormatULAW(LONG sampleRate, LONG channels) = 0;
  virtual STDMETHODIMP SetFormatDSP() = 0;
  virtual STDMETHODIMP SetFormatOggVorbis(LONG sampleRate, LONG channels, LONG bitrate,
                                          LONG minBitrate, LONG maxBitrate, LONG quality) = 0;
  virtual STDMETHODIMP SetFormatG721(LONG sampleRate) = 0;
  virtual STDMETHODIMP SetFormatG723(LONG sampleRate, LONG sampleSize) = 0;
  virtual STDMETHODIMP SetFormatG726(LONG sampleRate, LONG sampleSize) = 0;
  virtual STDMETHODIMP SetFormatG729(LONG sampleRate) = 0;
  virtual STDMETHODIMP SetFormatVOX(LONG sampleRate) = 0;
  virtual STDMETHODIMP SetFormatMP2(LONG sampleRate, LONG bitrate, LONG channels) = 0;
  virtual STDMETHODIMP SetFormatMP3(LONG sampleRate, LONG bitrate, LONG channels) = 0;
  virtual STDMETHODIMP SetFormatMPC(LONG sampleRate, LONG channels, FLOAT quality) = 0;
  virtual STDMETHODIMP SetFormatAC3(LONG sampleRate, LONG bitrate, LONG channels,
                                    LONG channelsMask) = 0;
  virtual STDMETHODIMP SetFormatAMR(LONG sampleRate, LONG mode) = 0;
  // Takes MP3, AAC or Ogg Vorbis settings of the host framework, or an IWaveFormatHolder.
  virtual STDMETHODIMP SetFormatAudio(IUnknown* format) = 0;

  virtual STDMETHODIMP get_AudioInfoOutput(IAudioInfo** info) = 0;
  virtual STDMETHODIMP get_AudioInfoInput(IAudioInfo** info) = 0;

  // The names are listed in docs/parameters.md.
  virtual STDMETHODIMP SetAdditionalParam(BSTR name, VARIANT value) = 0;
  virtual STDMETHODIMP GetAdditionalParam(BSTR name, VARIANT* value) = 0;
};

template <>
inline constexpr const IID& IidOf<IAudioInfo> = IID_IAudioInfo;
template <>
inline constexpr const IID& IidOf<ITonvert4> = IID_ITonvert4;

}  // namespace tonvert
