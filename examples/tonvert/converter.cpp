/*
 * Feeds a file to the converter object chunk by chunk, and asks that object what it found. Each
 * input chunk is the file's header followed by audio, and an empty one ends the stream. Failed
 * calls surface as Failure through Check.
 */
#include "converter.h"

#include <algorithm>

namespace tonvert::sample {

// The input is held by reference and must outlive this object. Rewinding makes the start
// independent of earlier reads.
Converter::Converter(InputFile& input) : m_Input(input) { input.Rewind(); }

void Converter::Set(std::string_view name, const Variant& value) {
  Check(m_Object->SetAdditionalParam(Bstr(name).Get(), value), name);
}

Variant Converter::Get(std::string_view name) const {
  Variant value;
  Check(m_Object->GetAdditionalParam(Bstr(name).Get(), value.Put()), name);
  return value;
}

ByteView Converter::ConvertNext(size_t size) {
  const ByteView header = m_Input.Header();
  const size_t audioSize = m_Input.NextSize(size);
  m_HasEnded = audioSize == 0;
  if (m_HasEnded) {
    m_InputChunk = ByteArray(0);  // an empty array ends the stream
  } else {
    // The array has to match header plus audio exactly, so a chunk of another size, such as a
    // shorter last one, gets a new array; otherwise the old one is reused.
    if (m_InputChunk.Bytes().size() != header.size() + audioSize) {
      m_InputChunk = ByteArray(header.size() + audioSize);
    }
    // The converter has overwritten the last chunk's header with what its decoder found.
    std::ranges::copy(header, m_InputChunk.Bytes().begin());
    m_Input.Read(m_InputChunk.Bytes().subspan(header.size()));
  }

  const HRESULT result = m_Object->ConvertArray(m_InputChunk.Address(), m_OutputChunk.Put());
  // Tested here first so that the message, with its path, is built only on failure.
  if (FAILED(result)) Check(result, m_Input.Path().string() + ": cannot convert it");
  return m_OutputChunk.Bytes();
}

AudioFormat Converter::InputFormat() const {
  return {.Rate = Get("InputArraySampleRate").lVal,
          .Channels = Get("InputArrayChannels").lVal,
          .Bits = Get("InputArraySampleSize").lVal,
          .Mask = Get("InputArrayChannelsMask").lVal};
}

std::string Converter::InputName() const {
  return ToUtf8(ViewOf(Get("InputArrayFormatString").bstrVal));
}

double Converter::InputSeconds() const {
  ComPtr<IAudioInfo> info;
  DOUBLE milliseconds = 0;
  Check(m_Object->get_AudioInfoInput(info.Put()), "AudioInfoInput");
  Check(info->get_Duration(&milliseconds), "Duration");
  return milliseconds / 1000;
}

std::string Converter::OutputDescription() const {
  ComPtr<IAudioInfo> info;
  Bstr description;
  Check(m_Object->get_AudioInfoOutput(info.Put()), "AudioInfoOutput");
  Check(info->get_FormatString(description.Put()), "FormatString");
  std::string text = description.Utf8();
  // "a, b; " is cut after index 3. If the text holds nothing but separators, npos + 1 wraps to 0
  // and all of it goes.
  return text.erase(text.find_last_not_of(" ,;") + 1);  // every piece ends with a separator
}

}  // namespace tonvert::sample
