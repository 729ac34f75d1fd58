/*
 * Plays arbitrary bytes as calls on one converter. A byte picks the step, and the step reads its
 * own arguments from the bytes that follow; past the end they read as 0, so a script may stop
 * anywhere. Successful conversions gather in m_Output, which later steps feed back in or write to
 * a file. MakeCallScript writes the same encoding by hand, so it must change together with the
 * order of the steps, the table of numbers and the order in which arguments are read.
 */
#include <tonvert4/host.h>
#include <tonvert4/parameters.h>
#include <tonvert4/variant.h>

#include "converter/dispatch_tables.h"
#include "fuzz/scripts.h"
#include "tests/converter/test_converter.h"

namespace tonvert::test {
namespace {

// Scripts name these by index, so inserting or moving an entry changes what stored scripts mean.
constexpr int32_t LikelyNumbers[] = {
    // clang-format off
    2, 1, 0, -1, 3, 4, 5, 6, 7, 8, 9, 13, 16, 18, 19, 20, 24, 32, 64, 92, 100, 128, 192, 320, 448,
    0xB, 0x33, 0x3F, 0x107, 0x60F, 0x63F, 0x3FFFF, 400, 1000, 8000, 11025, 16000, 22050, 32000,
    44100, 48000, 96000, 128000, 192000, 0xFFFF, 0x10000, INT32_MAX, INT32_MIN
    // clang-format on
};

// The name that takes a text has a step of its own.
constexpr auto SetterNames = [] {
  // One shorter than the source, which must hold the removed name exactly once: with none to
  // remove, the copy would run past the end and fail to compile.
  std::array<std::string_view, SetterParameterNames.size() - 1> names{};
  std::ranges::remove_copy(SetterParameterNames, names.begin(), ParameterName::WriteMpeg3VbrHeader);
  return names;
}();

constexpr std::string_view GetterNames[] = {"DEINIT", "GetFormatAudio", "DecoderErrorFrames",
                                            "InputArrayBitrate", "InputArrayFormatString"};

// A few bytes can ask for hours of work, and all of it would be legitimate.
constexpr size_t MaxCalls = 40;
// Both output limits are tested after a call, so a single call may exceed them before the run
// stops.
constexpr double MaxMilliseconds = 3000;
constexpr int64_t MaxSampleFrames = 100000;

// The order is the script's encoding. A byte counts modulo Count, which is 13, so 15 means
// ConvertPcm just as 2 does; even a step added at the end changes what larger bytes select.
enum class Step : uint8_t {
  SetWaveFormat,
  InitCurrent,
  ConvertPcm,
  End,
  InitAny,
  SetFormat,
  SetFromSettingsObject,
  SetParameter,
  GetParameter,
  ConvertOwnOutput,
  ConvertAnything,
  ConvertObject,
  WriteVbrHeader,
  Count,
};

// Keeps only a view of the script, whose bytes must outlive the run.
class CallScript {
 public:
  explicit CallScript(ByteView script) : m_Reader(script) {}

  void Run() {
    for (size_t calls = 0; calls < MaxCalls && !m_Reader.AtEnd(); ++calls) {
      Take(static_cast<Step>(m_Reader.Read() % static_cast<uint8_t>(Step::Count)));
      const AudioInfo output = m_Converter.Output();
      if (output.Duration > MaxMilliseconds || output.Samples > MaxSampleFrames) break;
    }
  }

 private:
  // End has no case of its own: it falls to the default, whose empty chunk ends the stream.
  // Results are dropped, since a refused call is a normal outcome and the script goes on.
  void Take(Step step) {
    switch (step) {
      // clang-format off
      case Step::SetWaveFormat:         return m_Converter.SetWaveFormat(m_Reader.Header());
      case Step::InitCurrent:           return void(m_Converter.TryInit());
      case Step::InitAny:               return void(m_Converter.TryInit(AnyType()));
      case Step::SetFormat:             return SetFormat();
      case Step::SetFromSettingsObject: return SetFromSettingsObject();
      case Step::SetParameter:          return SetParameter();
      case Step::GetParameter:          return GetParameter();
      case Step::ConvertPcm:            return Convert(PcmChunk());
      // Emptied before the conversion, so that m_Output then holds only what this chunk and later
      // ones give.
      case Step::ConvertOwnOutput:      return Convert(ChunkOf(std::exchange(m_Output, {})));
      case Step::ConvertAnything:       return Convert(m_Reader.Take(m_Reader.Read()));
      case Step::ConvertObject:         return ConvertObject(PcmChunk());
      case Step::WriteVbrHeader:        return WriteVbrHeader();
      default:                          return Convert({});
        // clang-format on
    }
  }

  // The byte need not match any enumerator, so undefined codec types are tried as well.
  CodecType AnyType() { return CodecType{m_Reader.Read()}; }

  // The table has 48 entries, so the 240 bytes below 0xF0 reach each of them five times: 39 and 87
  // both give 44100. From 0xF0 on, the next four bytes are the number itself.
  int32_t Number() {
    const uint8_t choice = m_Reader.Read();
    return choice < 0xF0 ? LikelyNumbers[choice % std::size(LikelyNumbers)]
                         : m_Reader.Read<int32_t>();
  }

  // Late-bound, so that one loop serves every setter.
  void SetFormat() {
    const DispatchMember& member = m_Reader.OneOf(Tonvert4Members);
    // Other members use up their byte and do nothing.
    if (!member.Name.starts_with("SetFormat")) return;
    std::vector<VARIANT> values(member.ParameterCount);
    for (size_t i = 0; i < values.size(); ++i) {
      Variant value = member.Parameters[i].Type == VT_R4 ? Variant(double{m_Reader.Read<float>()})
                                                         : Variant(Number());
      // IDispatch expects the arguments last to first. Detach gives up ownership, and as the
      // values are plain numbers, nothing has to be cleared afterwards.
      values[values.size() - 1 - i] = value.Detach();
    }
    DISPPARAMS arguments = {values.data(), nullptr, static_cast<UINT>(values.size()), 0};
    m_Converter->Invoke(member.Id, IID_NULL, 0, DISPATCH_METHOD, &arguments, nullptr, nullptr,
                        nullptr);
  }

  void SetFromSettingsObject() {
    using M = IMp3EncoderSettings;
    using A = IAacEncoderSettings;
    using V = IVorbisEncoderSettings;
    switch (m_Reader.Read() % 3) {
      case 0:
        return SetFrom<M>(CLSID_Mp3EncoderSettings, &M::put_PresetCode, &M::put_PresetNumber,
                          &M::put_MaxBitrate, &M::put_VbrQuality, &M::put_VbrMethod,
                          &M::put_AbrBitrate, &M::put_StereoMode, &M::put_Quality,
                          &M::put_VbrHeader, &M::put_BitReservoir, &M::put_ShortBlocks,
                          &M::put_Emphasis, &M::put_ExtensionStrictIso, &M::put_VbrHardMinimum,
                          &M::put_AthMode, &M::put_LowPassFrequency, &M::put_HighPassFrequency,
                          &M::put_LowPassWidth, &M::put_HighPassWidth, &M::put_Crc);
      case 1:
        return SetFrom<A>(CLSID_AacEncoderSettings, &A::put_ChannelMask, &A::put_QuantizerQuality,
                          &A::put_Bandwidth, &A::put_ObjectType);
      default:
        return SetFrom<V>(CLSID_VorbisEncoderSettings, &V::put_ChannelMask, &V::put_MinBitrate,
                          &V::put_MaxBitrate, &V::put_Quality, &V::put_Mode,
                          &V::put_LowPassFrequency, &V::put_ImpulseBlockBias, &V::put_Volume);
    }
  }

  // One bit for each setting says whether it leaves its default.
  template <class Interface, class... Puts>
  void SetFrom(REFCLSID clsid, Puts... puts) {
    ComPtr<Interface> settings;
    if (FAILED(CreateInstance(clsid, settings))) return;
    auto changes = m_Reader.Read<uint32_t>();
    const auto change = [&]<class Owner, class Value>(HRESULT (Owner::*put)(Value)) {
      // Shifts a bit out for every setting, but reads a value only for those whose bit is set.
      // With changes at 0b1010, Bitrate and the first of puts are set.
      if (std::exchange(changes, changes >> 1) % 2 == 0) return;
      const bool isReal = std::is_floating_point_v<Value>;
      (*settings.*put)(isReal ? m_Reader.Read<Value>() : static_cast<Value>(Number()));
    };
    // The comma operators fix the order, and with it which bit belongs to which setting: bits 0 to
    // 2 are these three, and puts begin at bit 3. The three belong to the base interface, which is
    // why the lambda deduces the Owner.
    change(&Interface::put_SampleRate), change(&Interface::put_Bitrate);
    change(&Interface::put_Channels), (change(puts), ...);
    m_Converter->SetFormatAudio(settings.Get());
  }

  void SetParameter() {
    const std::string_view name = m_Reader.OneOf(SetterNames);
    // Read in a statement of its own, because the order in which function arguments are evaluated
    // is unspecified.
    const int32_t first = Number();
    m_Converter.SetPair(name, first, Number());
  }

  void GetParameter() {
    Variant value;
    m_Converter->GetAdditionalParam(Bstr(m_Reader.OneOf(GetterNames)).Get(), value.Put());
  }

  void WriteVbrHeader() {
    const TempDir dir;
    // m_Output is left in place, so that later steps can still use it.
    WriteBytes(dir / "output", m_Output.Data);
    m_Converter.SetText("WriteMpeg3VbrHeader", (dir / "output").string());
  }

  // Gives the form that the converter takes as one array: the format's bytes, then the audio.
  static Bytes ChunkOf(const Wave& wave) {
    Bytes chunk = ToBytes(wave.Format.Bytes());
    Append(chunk, wave.Data);
    return chunk;
  }

  // A pattern repeated over and over makes silence, full scale, tones and clicks; none is noise.
  Bytes PcmChunk() {
    constexpr int Depths[] = {16, 8, 24, 32, 32};
    const uint8_t depth = m_Reader.Read() % std::size(Depths);
    // Braces evaluate from left to right, so rate, channels and mask are read in that order. The
    // last field tells the two depths of 32 apart.
    const PcmFormat format = {Number(), Number(), Depths[depth], static_cast<uint32_t>(Number()),
                              depth == std::size(Depths) - 1};
    Bytes audio = Noise(m_Reader.Read<uint16_t>());
    // With a length of 0, or no bytes left, the pattern is empty and the noise stays.
    const ByteView pattern = m_Reader.Take(m_Reader.Read());
    for (size_t i = 0; i < audio.size() && !pattern.empty(); ++i) {
      audio[i] = pattern[i % pattern.size()];
    }
    return ChunkOf({WaveFormat::FromPcm(format), audio});
  }

  void Convert(ByteView chunk) {
    const TestConverter::Result result = m_Converter.TryConvertArray(chunk);
    if (FAILED(result.Code)) return;
    // The newest format replaces the old one while the data adds up, so m_Output may hold audio
    // from before a change of format.
    m_Output.Format = result.Output.Format;
    Append(m_Output.Data, result.Output.Data);
  }

  void ConvertObject(ByteView chunk) {
    ComPtr<IAudioDataWithHeader> input;
    BYTE* buffer = nullptr;
    if (FAILED(CreateInstance(CLSID_AudioDataWithHeader, input))) return;
    input->Allocate(static_cast<LONG>(chunk.size()));
    // Fetched only after Allocate, which replaces the storage.
    input->get_Buffer(&buffer);
    std::ranges::copy(chunk, buffer);
    // The output goes into a temporary that releases it at the end of the statement; it does not
    // reach m_Output.
    m_Converter->ConvertArray2(input.Get(), ComPtr<IUnknown>().Put());
  }

  ScriptReader m_Reader;
  TestConverter m_Converter;
  Wave m_Output;
};

}  // namespace

void RunCallScript(ByteView script) { CallScript(script).Run(); }

Bytes MakeCallScript(const WaveFormat& target) {
  // The value must be in the table: a missing one gives 48, which Number() would read as entry 0,
  // a 2.
  const auto number = [](int32_t value) {
    return static_cast<uint8_t>(std::ranges::find(LikelyNumbers, value) - LikelyNumbers);
  };
  const auto step = [](Step value) { return static_cast<uint8_t>(value); };
  Bytes script = {step(Step::SetWaveFormat)};
  Append(script, target.Bytes());
  // After ConvertPcm come its arguments: depth entry 0 (16 bits), rate, channels, mask, the size
  // 0x4000 with its low byte first, and a pattern length of 0. That makes 16384 bytes of noise, or
  // 4096 stereo frames. The stream is then ended, and the output is converted in its turn.
  Append(script, Bytes{step(Step::InitCurrent), step(Step::ConvertPcm), 0, number(44100), number(2),
                       number(0), 0, 0x40, 0, step(Step::End), step(Step::ConvertOwnOutput)});
  return script;
}

}  // namespace tonvert::test
