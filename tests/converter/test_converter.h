// The component as a host sees it: loaded from its module, and driven through ITonvert4.
#pragma once

#include <tonvert4/com_ptr.h>
#include <tonvert4/module.h>
#include <tonvert4/tonvert4.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/codec_driver.h"
#include "tests/support/files.h"

namespace tonvert::test {

// Every property of an IAudioInfo.
struct AudioInfo {
  LONG SampleRate = 0;
  LONG Bitrate = 0;
  double Duration = 0;
  LONGLONG Samples = 0;
  LONG Channels = 0;
  LONG ChannelsMask = 0;
  LONG SampleSize = 0;
  LONG FormatTag = 0;
  std::string FormatString{};
  LONG BlockAlign = 1;
  double CompressRate = 1;
  LONGLONG Size = 0;

  static AudioInfo Read(IAudioInfo& info);
  bool operator==(const AudioInfo&) const = default;
};

void PrintTo(const AudioInfo& info, std::ostream* out);

Wave SplitChunk(ByteView chunk);

// Makes the classes of the component and of the host framework creatable. On Windows that holds for
// the calling thread's apartment only.
struct LoadedModules {
  LoadedModules();

  HRESULT Apartment = CoInitialize(nullptr);
  Module Component{"DolvexTonvert4"};
  Module Host{"TonvertHost"};
};

// The same for good, from the main thread.
void LoadModules();

// Calls whose name does not start with Try fail the test unless they succeed.
class TestConverter {
 public:
  struct Result {
    HRESULT Code = S_OK;
    Wave Output{};
    WaveFormat RewrittenHeader{};
  };

  TestConverter();

  ITonvert4* operator->() const { return m_Converter.Get(); }
  ITonvert4* Get() const { return m_Converter.Get(); }

  void SetWaveFormat(const WaveFormat& format);
  HRESULT TryInit(CodecType type = CodecType::Current);
  void Init(CodecType type = CodecType::Current);

  Result TryConvertArray(ByteView front, ByteView back = {});
  Result TryConvert(const WaveFormat& header, ByteView audio);
  Wave Convert(const WaveFormat& header, ByteView audio);
  Wave Convert(const Wave& chunk) { return Convert(chunk.Format, chunk.Data); }
  Wave End();

  // All of `stream` and its end; the result has the last chunk's header.
  Wave ConvertStream(const Wave& stream, size_t chunkSize = WholeStream);

  void SetFlag(std::string_view name, bool value);
  void SetInteger(std::string_view name, int32_t value);
  void SetPair(std::string_view name, int32_t first, int32_t second);
  void SetText(std::string_view name, std::string_view value);
  LONG GetInteger(std::string_view name);
  double GetNumber(std::string_view name);
  std::string GetText(std::string_view name);

  AudioInfo Output() const;
  AudioInfo Input() const;

 private:
  void Set(std::string_view name, const VARIANT& value);

  ComPtr<ITonvert4> m_Converter;
};

// A converter that is ready to write PCM.
TestConverter ToPcm(const PcmFormat& format);

inline Wave PcmWave(const PcmFormat& format, SampleView samples) {
  return {WaveFormat::FromPcm(format), ToBytes(samples)};
}

}  // namespace tonvert::test
