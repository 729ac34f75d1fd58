// CTonvert4: its lifetime, the conversion methods and the named parameters.

#include "converter/tonvert4_object.h"

#include <tonvert4/byte_array.h>

#include "converter/converter_errors.h"
#include "converter/host_objects.h"
#include "converter/named_parameters.h"

namespace tonvert {
namespace {

// Puts the header in front of the audio, the same layout that ConvertBytes expects as input. The
// caller owns the array.
SAFEARRAY* CreateByteArray(const ChunkConverter::Chunk& chunk) {
  return ByteArray::Join({chunk.Header.Bytes(), chunk.Audio}).Detach();
}

// Bits takes the raw 64 bits of the union, whatever the type tag says. For a string those are the
// bits of a pointer, and the text is in Path.
ParameterValue ValueOf(const VARIANT& variant) {
  ParameterValue value{.Bits = variant.ullVal};
  if (variant.vt == VT_BSTR) {
    const std::string text = ToUtf8(ViewOf(variant.bstrVal));
    value.Path = std::u8string(text.begin(), text.end());
  }
  return value;
}

}  // namespace

CTonvert4::CTonvert4() {
  try {
    m_OutputInfo = CAudioInfo::Make(m_Converter.OutputRecord());
    m_InputInfo = CAudioInfo::Make(m_Converter.InputRecord());
  } catch (const std::bad_alloc&) {
    // Running out of memory leaves the constructor as a ComError that carries the reported result.
    throw ComError(Report(ControlNotInstalled));
  }
}

// A host may hold on to the info objects after this object is gone. They are cut off here, while
// the converter with their records still exists.
CTonvert4::~CTonvert4() {
  m_OutputInfo->Unbind();
  m_InputInfo->Unbind();
}

STDMETHODIMP CTonvert4::InterfaceSupportsErrorInfo(REFIID iid) {
  return iid == IID_ITonvert4 ? S_OK : S_FALSE;
}

STDMETHODIMP CTonvert4::get_AudioInfoOutput(IAudioInfo** info) { return m_OutputInfo.CopyTo(info); }

STDMETHODIMP CTonvert4::get_AudioInfoInput(IAudioInfo** info) { return m_InputInfo.CopyTo(info); }

STDMETHODIMP CTonvert4::InitConverter(LONG type) {
  return Reporting([&] { m_Converter.InitConverter(CodecType{type}); });
}

STDMETHODIMP CTonvert4::ConvertArray(SAFEARRAY** input, SAFEARRAY** output) {
  if (!output) return E_POINTER;
  // Read before the output is cleared, so that the chunk is not lost if a host passes the same
  // variable for both.
  SAFEARRAY* const chunk = input ? *input : nullptr;
  *output = nullptr;
  if (!chunk) return E_POINTER;

  const HRESULT result = ReportingChunk([&] { return ConvertBytes(chunk, *output); });
  // For these two errors the host gets an empty array. After other failures the output stays null.
  if (result == FileFormatError || result == InvalidArgument) {
    *output = SafeArrayCreateVector(VT_UI1, 0, 0);
  }
  return result;
}

HRESULT CTonvert4::ConvertBytes(SAFEARRAY* input, SAFEARRAY*& output) {
  // Comes before any look at the input, so a missing encoder is reported even for an empty or
  // malformed array.
  m_Converter.RequireEncoder();
  const ArrayAccess access(input);
  const std::span<uint8_t> bytes = access.Bytes();
  // An array without bytes ends the stream and fetches what the converter still holds. Testing
  // `access` keeps an array that could not be opened from being taken for that signal.
  if (access && bytes.empty()) {
    output = CreateByteArray(m_Converter.FlushConverter());
    return S_OK;
  }

  const std::optional<WaveFormat> header = WaveFormat::Parse(bytes);
  if (!header) return Report(InvalidArgument);
  const auto chunk = m_Converter.ConvertChunk({*header, bytes.subspan(header->Bytes().size())});
  // Changes the host's own array in place, and only after a conversion that did not throw.
  m_Converter.RewriteInputHeader(bytes);
  output = CreateByteArray(chunk);
  return S_OK;
}

STDMETHODIMP CTonvert4::ConvertArray2(IUnknown* input, IUnknown** output) {
  // Cleared before the checks, so the output is defined even when the input is null.
  if (output) *output = nullptr;
  if (!input || !output) return E_POINTER;
  return ReportingChunk([&] {
    m_Converter.RequireEncoder();
    *output = ConvertAudioData(m_Converter, input).Detach();
  });
}

STDMETHODIMP CTonvert4::SetAdditionalParam(BSTR name, VARIANT value) {
  return Reporting([&] { SetNamedParameter(m_Converter, ToUtf8(ViewOf(name)), ValueOf(value)); });
}

STDMETHODIMP CTonvert4::GetAdditionalParam(BSTR name, VARIANT* value) {
  if (!value) return E_POINTER;
  value->vt = VT_I4;  // all that happens for an unknown name
  const HRESULT result = Reporting([&] {
    const std::string key = ToUtf8(ViewOf(name));
    // Unlike the other names, this one changes the stream, so it is handled before the plain
    // queries.
    if (key == "DEINIT") return ReportingChunk([&] { return Deinit(*value); });
    GetNamedValue(key, *value);
    return S_OK;
  });
  // Replaces the VT_I4 set above, so a failed call returns an empty VARIANT.
  if (FAILED(result)) *value = VARIANT{};
  return result;
}

// Names must match exactly, case included. An unknown name matches none of the tests and leaves
// `result` alone.
void CTonvert4::GetNamedValue(std::string_view name, VARIANT& result) {
  const DecoderInfo input = m_Converter.Decompress().Info();
  // Channels and mask are answered from this format, the input of the PCM conversion; rate and
  // sample size come from the decoder's own info.
  const PcmFormat& decoded = m_Converter.Decompress().PcmConvert().InputFormat();
  const auto answer = [&](auto value) { result = Variant(std::move(value)).Detach(); };

  if (name == "GetFormatAudio") answer(MakeWaveFormatHolder(m_Converter.GetOutputWaveFormat()));
  if (name == "DecoderErrorFrames") answer(input.ErrorFrames);
  if (name == "InputArraySampleRate") answer(input.Format.SampleRate);
  if (name == "InputArraySampleSize") answer(input.Format.BitsPerSample);
  if (name == "InputArrayChannels") answer(decoded.Channels);
  if (name == "InputArrayChannelsMask") answer(static_cast<int32_t>(decoded.ChannelMask));
  if (name == "InputArrayBitrate") answer(input.Bitrate);
  if (name == "InputArrayFormatString") answer(input.Name);
}

HRESULT CTonvert4::Deinit(VARIANT& result) {
  // The buffer comes first: without its class the stream stays open, and nothing is lost.
  ComPtr<IByteBuffer> buffer;
  ThrowIfFailed(CreateInstance(CLSID_ByteBuffer, buffer));
  // Flushing ends the stream, so it has to wait until there is a buffer to take the output.
  FillByteBuffer(*buffer, m_Converter.FlushConverter());
  result = Variant(ComPtr<IDispatch>(buffer.Get())).Detach();
  return S_OK;
}

}  // namespace tonvert
