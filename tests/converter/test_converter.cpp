/*
 * Drives the converter through its COM interface for the tests. Parameters are set first, Init
 * applies the format, chunks of header plus audio go through ConvertArray, and an empty array ends
 * the stream. The various Convert functions all come down to TryConvertArray, which separates the
 * returned header from its audio and picks up the input header as the component left it. The
 * modules must be loaded before a converter can be created, which the constructor sees to.
 */
#include "tests/converter/test_converter.h"

#include <gtest/gtest.h>
#include <tonvert4/byte_array.h>
#include <tonvert4/host.h>
#include <tonvert4/variant.h>

namespace tonvert::test {
namespace {

Variant GetParameter(ITonvert4& converter, std::string_view name, VARTYPE expectedType) {
  Variant value;
  EXPECT_EQ(converter.GetAdditionalParam(Bstr(name).Get(), value.Put()), S_OK);
  // The caller reads one member of the variant's union, which is meaningful only if the type is
  // this one.
  EXPECT_EQ(value.vt, expectedType) << name;
  return value;
}

}  // namespace

// COM is initialised and both modules are loaded before this body runs, by the member initialisers
// in their declared order. Offering the classes comes last because it needs both.
LoadedModules::LoadedModules() {
  EXPECT_EQ(Component.Offer(CLSID_Tonvert4), S_OK);
  for (const CLSID& clsid : HostClassIds) EXPECT_EQ(Host.Offer(clsid), S_OK);
}

// A function-local static is built once even if several threads arrive together, and lives until
// the process exits.
void LoadModules() { static const LoadedModules modules; }

// The header's length varies with its extension, so it is parsed first and the audio starts right
// behind it. A chunk without a valid header throws.
Wave SplitChunk(ByteView chunk) {
  const WaveFormat header = WaveFormat::Parse(chunk).value();
  return {header, ToBytes(chunk.subspan(header.Bytes().size()))};
}

AudioInfo AudioInfo::Read(IAudioInfo& info) {
  AudioInfo values;
  Bstr text;
  // The getters run while the list is built, from left to right, so the loop only checks results.
  // The text can be converted once they are done.
  for (const HRESULT result :
       {info.get_SampleRate(&values.SampleRate), info.get_Bitrate(&values.Bitrate),
        info.get_Duration(&values.Duration), info.get_Samples(&values.Samples),
        info.get_Channels(&values.Channels), info.get_ChannelsMask(&values.ChannelsMask),
        info.get_SampleSize(&values.SampleSize), info.get_FormatTag(&values.FormatTag),
        info.get_FormatString(text.Put()), info.get_BlockAlign(&values.BlockAlign),
        info.get_CompressRate(&values.CompressRate), info.get_Size(&values.Size)}) {
    EXPECT_EQ(result, S_OK);
  }
  values.FormatString = text.Utf8();
  return values;
}

void PrintTo(const AudioInfo& info, std::ostream* out) {
  *out << info.SampleRate << " Hz, bit rate " << info.Bitrate << ", " << info.Duration << " ms, "
       << info.Samples << " samples, " << info.Channels << " channels, mask " << info.ChannelsMask
       << ", " << info.SampleSize << " bits, tag " << info.FormatTag << ", \"" << info.FormatString
       << "\", align " << info.BlockAlign << ", ratio " << info.CompressRate << ", " << info.Size
       << " bytes";
}

TestConverter::TestConverter() {
  LoadModules();
  // Throws because the ASSERT macros return from the function and can't be used in a constructor.
  if (FAILED(CreateInstance(CLSID_Tonvert4, m_Converter))) throw std::runtime_error("no converter");
}

void TestConverter::SetWaveFormat(const WaveFormat& format) {
  ComPtr<IWaveFormatHolder> holder;
  // Stops here on failure, as the holder is dereferenced in the next statement.
  ASSERT_EQ(CreateInstance(CLSID_WaveFormatHolder, holder), S_OK);
  holder->SetFormat(reinterpret_cast<const WAVEFORMATEX*>(format.Bytes().data()),
                    static_cast<LONG>(format.Bytes().size()));
  EXPECT_EQ(m_Converter->SetFormatAudio(holder.Get()), S_OK);
}

HRESULT TestConverter::TryInit(CodecType type) {
  return m_Converter->InitConverter(static_cast<LONG>(type));
}

void TestConverter::Init(CodecType type) { EXPECT_EQ(TryInit(type), S_OK); }

// Header and audio come as two views and are joined into one array, which must stay alive after
// the call because the component may rewrite the header in it.
TestConverter::Result TestConverter::TryConvertArray(ByteView front, ByteView back) {
  ByteArray input = ByteArray::Join({front, back});
  ByteArray output;
  Result result{.Code = m_Converter->ConvertArray(input.Address(), output.Put())};
  // A failed call must leave the output empty. Returning here also keeps SplitChunk from throwing
  // on a missing header.
  if (FAILED(result.Code)) {
    EXPECT_TRUE(output.Bytes().empty());
    return result;
  }
  result.Output = SplitChunk(output.Bytes());
  // The empty array that ends a stream has no header to parse, so a default one stands in.
  result.RewrittenHeader = WaveFormat::Parse(input.Bytes()).value_or(WaveFormat{});
  return result;
}

TestConverter::Result TestConverter::TryConvert(const WaveFormat& header, ByteView audio) {
  return TryConvertArray(header.Bytes(), audio);
}

Wave TestConverter::Convert(const WaveFormat& header, ByteView audio) {
  Result result = TryConvert(header, audio);
  EXPECT_EQ(result.Code, S_OK);
  return std::move(result.Output);
}

Wave TestConverter::End() {
  Result result = TryConvertArray({});
  EXPECT_EQ(result.Code, S_OK);
  return std::move(result.Output);
}

Wave TestConverter::ConvertStream(const Wave& stream, size_t chunkSize) {
  Bytes data;
  ForEachChunk(stream.Data, chunkSize, [&](ByteView chunk) {
    // After a failure the remaining chunks are skipped, so that one error isn't reported for each
    // of them. End is still called.
    if (!testing::Test::HasFailure()) Append(data, Convert(stream.Format, chunk).Data);
  });
  const Wave last = End();
  Append(data, last.Data);
  return {last.Format, std::move(data)};
}

void TestConverter::Set(std::string_view name, const VARIANT& value) {
  EXPECT_EQ(m_Converter->SetAdditionalParam(Bstr(name).Get(), value), S_OK);
}

void TestConverter::SetFlag(std::string_view name, bool value) { Set(name, Variant(value)); }

void TestConverter::SetInteger(std::string_view name, int32_t value) { Set(name, Variant(value)); }

void TestConverter::SetPair(std::string_view name, int32_t first, int32_t second) {
  // The first value takes the upper 32 bits and the second the lower. The cast keeps a negative
  // second value from filling the upper half with ones: 100 and -100 give 0x64FFFFFF9C.
  Set(name, Variant(int64_t{first} << 32 | static_cast<uint32_t>(second)));
}

void TestConverter::SetText(std::string_view name, std::string_view value) {
  Set(name, Variant(value));
}

LONG TestConverter::GetInteger(std::string_view name) {
  return GetParameter(*m_Converter, name, VT_I4).lVal;
}

double TestConverter::GetNumber(std::string_view name) {
  return GetParameter(*m_Converter, name, VT_R8).dblVal;
}

std::string TestConverter::GetText(std::string_view name) {
  // The variant owns the string and lives until the end of this statement, long enough for the
  // copy.
  return ToUtf8(ViewOf(GetParameter(*m_Converter, name, VT_BSTR).bstrVal));
}

AudioInfo TestConverter::Output() const {
  ComPtr<IAudioInfo> info;
  m_Converter->get_AudioInfoOutput(info.Put());
  return AudioInfo::Read(*info);
}

AudioInfo TestConverter::Input() const {
  ComPtr<IAudioInfo> info;
  m_Converter->get_AudioInfoInput(info.Put());
  return AudioInfo::Read(*info);
}

TestConverter ToPcm(const PcmFormat& format) {
  TestConverter converter;
  converter->SetFormatPCM(format.SampleRate, format.Channels, format.BitsPerSample,
                          static_cast<LONG>(format.ChannelMask));
  // The format is set before Init. Parameters that a test sets on the returned converter therefore
  // come after this Init.
  converter.Init();
  return converter;
}

}  // namespace tonvert::test
