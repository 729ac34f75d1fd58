/*
 * Gives COM hosts one object that converts audio chunk by chunk. A host first calls a
 * format-setting method, which stores its values in the converter's encoder settings or passes
 * them straight to the converter, then InitConverter, then one of the conversion methods for each
 * chunk. An empty array, or a query for "DEINIT", fetches what is still held at the end. All of
 * these methods work on the same ChunkConverter, so each call depends on the ones before it.
 */
#pragma once

#include <tonvert4/tonvert4.h>
#include <tonvert4/variant.h>

#include <string_view>

#include "converter/audio_info.h"
#include "converter/chunk_converter.h"
#include "converter/dispatch_tables.h"
#include "platform/server/com_object.h"
#include "platform/server/dispatch.h"
#include "platform/server/object_with_site.h"

namespace tonvert {

// The coclass Tonvert4: the COM surface of a ChunkConverter.
class CTonvert4 final : public ComObject<CTonvert4, Dispatch<ITonvert4, Tonvert4Members>,
                                         ISupportErrorInfo, ObjectWithSite> {
 public:
  CTonvert4();
  ~CTonvert4();

  STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;

  STDMETHODIMP InitConverter(LONG type) override;
  STDMETHODIMP ConvertArray(SAFEARRAY** input, SAFEARRAY** output) override;
  STDMETHODIMP ConvertArray2(IUnknown* input, IUnknown** output) override;

  STDMETHODIMP SetFormatPCM(LONG sampleRate, LONG channels, LONG sampleSize,
                            LONG channelsMask) override;
  STDMETHODIMP SetFormatGSM(LONG sampleRate) override;
  STDMETHODIMP SetFormatMSADPCM(LONG sampleRate, LONG channels) override;
  STDMETHODIMP SetFormatIMAADPCM(LONG sampleRate, LONG channels, LONG platform) override;
  STDMETHODIMP SetFormatALAW(LONG sampleRate, LONG channels) override;
  STDMETHODIMP SetFormatULAW(LONG sampleRate, LONG channels) override;
  STDMETHODIMP SetFormatDSP() override;
  STDMETHODIMP SetFormatOggVorbis(LONG sampleRate, LONG channels, LONG bitrate, LONG minBitrate,
                                  LONG maxBitrate, LONG quality) override;
  STDMETHODIMP SetFormatG721(LONG sampleRate) override;
  STDMETHODIMP SetFormatG723(LONG sampleRate, LONG sampleSize) override;
  STDMETHODIMP SetFormatG726(LONG sampleRate, LONG sampleSize) override;
  STDMETHODIMP SetFormatG729(LONG sampleRate) override;
  STDMETHODIMP SetFormatVOX(LONG sampleRate) override;
  STDMETHODIMP SetFormatMP2(LONG sampleRate, LONG bitrate, LONG channels) override;
  STDMETHODIMP SetFormatMP3(LONG sampleRate, LONG bitrate, LONG channels) override;
  STDMETHODIMP SetFormatMPC(LONG sampleRate, LONG channels, FLOAT quality) override;
  STDMETHODIMP SetFormatAC3(LONG sampleRate, LONG bitrate, LONG channels,
                            LONG channelsMask) override;
  STDMETHODIMP SetFormatAMR(LONG sampleRate, LONG mode) override;
  STDMETHODIMP SetFormatAudio(IUnknown* format) override;

  STDMETHODIMP get_AudioInfoOutput(IAudioInfo** info) override;
  STDMETHODIMP get_AudioInfoInput(IAudioInfo** info) override;
  STDMETHODIMP SetAdditionalParam(BSTR name, VARIANT value) override;
  STDMETHODIMP GetAdditionalParam(BSTR name, VARIANT* value) override;

 private:
  // A reference into the converter itself, so a write takes effect without being handed over.
  EncoderSettings& Settings() { return m_Converter.Compress().Settings(); }

  // How a format-setting method ends.
  HRESULT Describe(CodecType type);
  HRESULT MakeCurrent(CodecType type);

  // Sets `output` only when it returns S_OK. The caller clears it beforehand and decides what a
  // failure returns.
  HRESULT ConvertBytes(SAFEARRAY* input, SAFEARRAY*& output);
  // Flushes the converter and returns the last output as a byte buffer object in `result`.
  HRESULT Deinit(VARIANT& result);
  void GetNamedValue(std::string_view name, VARIANT& result);

  // Declared before the info objects, which are made from its records: it is constructed first and
  // destroyed last.
  ChunkConverter m_Converter;
  // Set once in the constructor. The host can share ownership of both info objects, hence the
  // Unbind calls in the destructor.
  ComPtr<CAudioInfo> m_OutputInfo;
  ComPtr<CAudioInfo> m_InputInfo;
};

}  // namespace tonvert
