// The module as the system meets it: registered, created by name, and unloaded. This program leaves
// the host framework out, to show what the converter does without it.

#include <gtest/gtest.h>
#include <tonvert4/byte_array.h>
#include <tonvert4/module.h>
#include <tonvert4/tonvert4.h>
#include <tonvert4/variant.h>

#include "tests/converter/test_converter.h"
#include "tests/support/com.h"

namespace tonvert::test {
namespace {

// Registers the module before each test and removes it afterwards, so that tests can create
// objects by name through the registry. The helpers cover creation, error checks and the building
// of input chunks.
class RegisteredModule : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(m_Module.Call("DllRegisterServer"), S_OK); }

  void TearDown() override {
    // COM keeps the last error object for each thread, so it is dropped here lest it reach the
    // next test.
    SetErrorInfo(0, nullptr);
    // The objects in a test body are released before TearDown runs, so S_OK here shows that the
    // module counts none as still alive. It doubles as a leak check for every test of the fixture.
    EXPECT_EQ(m_Module.Call("DllCanUnloadNow"), S_OK);
    EXPECT_EQ(m_Module.Call("DllUnregisterServer"), S_OK);
  }

  // The name is looked up in the registry first, so this works only between registering and
  // unregistering.
  template <class Interface = ITonvert4>
  static ComPtr<Interface> Create(std::string_view progId = "DolvexTonvert4.Tonvert4") {
    CLSID clsid{};
    ComPtr<Interface> object;
    EXPECT_EQ(CLSIDFromProgID(ToUtf16(progId).c_str(), &clsid), S_OK);
    EXPECT_EQ(CreateInstance(clsid, object), S_OK);
    return object;
  }

  static void ExpectError(HRESULT result, uint32_t code, std::string_view description) {
    // HRESULT is signed, so a failure code such as 0x80040304 is compared as unsigned.
    EXPECT_EQ(static_cast<uint32_t>(result), code);
    ComPtr<IErrorInfo> info;
    // GetErrorInfo also clears the thread's error object, so each call checks a newly reported
    // error and cannot pass on the text of the one before.
    ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
    Bstr text;
    GUID guid{};
    info->GetDescription(text.Put());
    EXPECT_EQ(text.Utf8(), description);
    info->GetSource(text.Put());
    EXPECT_EQ(text.Utf8(), "DolvexTonvert4.Tonvert4.1");
    info->GetGUID(&guid);
    EXPECT_TRUE(guid == IID_ITonvert4);
  }

  // The layout that ConvertArray takes: the wave header, directly followed by the samples.
  static ByteArray Chunk(const PcmFormat& format, const Samples& samples) {
    return ByteArray::Join({WaveFormat::FromPcm(format).Bytes(), AsBytes(std::span(samples))});
  }

  // COM must be declared before the module: members are destroyed in reverse order, so the module
  // goes while COM is still initialized.
  ComScope m_Com;
  Module m_Module{"DolvexTonvert4"};
};

TEST_F(RegisteredModule, WritesItsEntriesAndRemovesThem) {
  const std::string appId = "{A6A45845-317E-4F24-8291-1CC5E16A3F06}";
  const std::string id = "{A6A45845-317E-4F24-8291-1CC5E16A3F01}";
  const std::string clsid = "CLSID\\" + id;
  const struct {
    std::string Key, Name, Value;
  } entries[] = {
      {"AppID\\" + appId, "", "DolvexTonvert4"},
      {"AppID\\DolvexTonvert4.DLL", "AppID", appId},
      {"DolvexTonvert4.Tonvert4.1", "", "Tonvert4 Class"},
      {"DolvexTonvert4.Tonvert4.1\\CLSID", "", id},
      {"DolvexTonvert4.Tonvert4\\CurVer", "", "DolvexTonvert4.Tonvert4.1"},
      {"DolvexTonvert4.AudioInfo", "", "AudioInfo Class"},
      {clsid, "AppID", appId},
      {clsid + "\\ProgID", "", "DolvexTonvert4.Tonvert4.1"},
      {clsid + "\\VersionIndependentProgID", "", "DolvexTonvert4.Tonvert4"},
      {clsid + "\\Programmable", "", ""},
      {clsid + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {clsid + "\\TypeLib", "", "{A6A45845-317E-4F24-8291-1CC5E16A3F05}"},
  };
  // An empty name stands for the default value of the key. A missing entry yields no text at all,
  // which differs from the empty text expected for Programmable.
  for (const auto& entry : entries) EXPECT_EQ(RegistryText(entry.Key, entry.Name), entry.Value);
  EXPECT_TRUE(std::filesystem::exists(RegistryText(clsid + "\\InprocServer32").value_or("")));

  // TearDown unregisters once more and expects S_OK, so removing entries that are already gone
  // must succeed.
  ASSERT_EQ(m_Module.Call("DllUnregisterServer"), S_OK);
  for (const auto& entry : entries) EXPECT_FALSE(RegistryText(entry.Key, entry.Name)) << entry.Key;
}

TEST_F(RegisteredModule, ConvertsAndStaysLoadedWhileAnyObjectLives) {
  ComPtr<ITonvert4> converter = Create();
  ASSERT_EQ(converter->SetFormatALAW(8000, 1), S_OK);
  ASSERT_EQ(converter->InitConverter(1000), S_OK);
  ByteArray output;
  ASSERT_EQ(converter->ConvertArray(Chunk({8000, 1}, {0, -1}).Address(), output.Put()), S_OK);
  EXPECT_EQ(SplitChunk(output.Bytes()).Data, (Bytes{0xD5, 0x55}));

  ComPtr<IAudioInfo> info;
  ComPtr<IAudioInfo> again;
  converter->get_AudioInfoOutput(info.Put());
  converter->get_AudioInfoOutput(again.Put());
  // Both calls return the same object, so the converter has one output description and does not
  // make one for each request.
  EXPECT_EQ(info.Get(), again.Get());
  EXPECT_EQ(AudioInfo::Read(*info).Size, 2);

  converter.Reset();
  // The info object alone keeps the module loaded. With its converter gone it stays usable but
  // reads as empty, just like one that is created on its own in the last line.
  EXPECT_EQ(m_Module.Call("DllCanUnloadNow"), S_FALSE);
  EXPECT_EQ(AudioInfo::Read(*info), AudioInfo{});
  EXPECT_EQ(AudioInfo::Read(*Create<IAudioInfo>("DolvexTonvert4.AudioInfo.1")), AudioInfo{});
}

TEST_F(RegisteredModule, AnswersItsInterfacesAloneAndAggregated) {
  const ComPtr<ITonvert4> converter = Create();
  EXPECT_TRUE(converter.As<IDispatch>() && converter.As<IObjectWithSite>());
  EXPECT_FALSE(converter.As<IAudioInfo>());
  EXPECT_EQ(converter.As<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(IID_ITonvert4), S_OK);
  EXPECT_EQ(converter.As<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);

  // An AudioInfo object serves as the outer one simply because it is at hand. COM requires that an
  // aggregated object be requested as IUnknown.
  const auto outer = Create<IAudioInfo>("DolvexTonvert4.AudioInfo").As<IUnknown>();
  ComPtr<IUnknown> inner;
  ASSERT_EQ(
      CoCreateInstance(CLSID_Tonvert4, outer.Get(), CLSCTX_ALL, IID_IUnknown, inner.PutVoid()),
      S_OK);
  // Asked for its identity through ITonvert4, the inner object must answer with the outer one's
  // IUnknown, as COM's aggregation rules demand.
  EXPECT_EQ(inner.As<ITonvert4>().As<IUnknown>().Get(), outer.Get());
}

TEST_F(RegisteredModule, ReportsEachErrorWithItsText) {
  const ComPtr<ITonvert4> converter = Create();
  ByteArray output;
  const auto convert = [&](ByteArray input) {
    const HRESULT result = converter->ConvertArray(input.Address(), output.Put());
    // A failed conversion must also leave the output empty, which is checked for every error
    // below.
    EXPECT_TRUE(output.Bytes().empty());
    return result;
  };

  // The first three errors come up before any successful InitConverter, so even an empty input is
  // refused here.
  ExpectError(convert(ByteArray(0)), 0x80040304, "File format error.");
  ExpectError(converter->InitConverter(9), 0x80040304, "File format error.");
  ExpectError(converter->SetFormatMP3(44100, 128000, 2), 0x80040304, "File format error.");
  ASSERT_EQ(converter->InitConverter(20), S_OK);
  // A WAVEFORMATEX takes 18 bytes. One byte less is an invalid argument, while a full but blank
  // header gets as far as having its format rejected.
  ExpectError(convert(ByteArray(17)), 0x80040308, "Invalid argument.");
  ExpectError(convert(ByteArray(18)), 0x80040304, "File format error.");
  // At 1 Hz, 30000 samples last more than eight hours. Raised to even 8000 Hz, each would become
  // 8000 samples, so a tiny input asks for an enormous output.
  ExpectError(convert(Chunk({1, 1}, Samples(30000))), 0x80040302, "Memory error.");

  SAFEARRAYBOUND square[] = {{20, 0}, {20, 0}};
  // Both arrays hold more than 18 bytes, so it is the second dimension or the element type that
  // gets them refused, not their size.
  for (SAFEARRAY* notBytes :
       {SafeArrayCreate(VT_UI1, 2, square), SafeArrayCreateVector(VT_I4, 0, 20)}) {
    ByteArray input;
    *input.Put() = notBytes;
    ExpectError(convert(std::move(input)), 0x80040308, "Invalid argument.");
  }

  // ByteArray() holds no array at all, unlike the empty ByteArray(0) above. For null pointers only
  // the code is checked, not an error text.
  EXPECT_EQ(convert(ByteArray()), E_POINTER);
  EXPECT_EQ(converter->ConvertArray(nullptr, output.Put()), E_POINTER);
  EXPECT_EQ(converter->ConvertArray(ByteArray(0).Address(), nullptr), E_POINTER);
  EXPECT_EQ(converter->ConvertArray2(nullptr, ComPtr<IUnknown>().Put()), E_POINTER);
  EXPECT_EQ(converter->GetAdditionalParam(Bstr("DEINIT").Get(), nullptr), E_POINTER);
  EXPECT_EQ(converter->get_AudioInfoInput(nullptr), E_POINTER);
}

TEST_F(RegisteredModule, LosesNothingWhenTheHostFrameworkIsMissing) {
  const ComPtr<ITonvert4> converter = Create();
  converter->SetFormatMSADPCM(8000, 1);
  ASSERT_EQ(converter->InitConverter(15), S_OK);
  ByteArray output;
  converter->ConvertArray(Chunk({8000, 1}, Samples(10)).Address(), output.Put());

  Variant value;
  EXPECT_EQ(converter->GetAdditionalParam(Bstr("GetFormatAudio").Get(), value.Put()), S_OK);
  // Without the host's classes there is no holder to create, yet the call succeeds and returns a
  // null object.
  EXPECT_TRUE(value.vt == VT_UNKNOWN && value.punkVal == nullptr);
  // DEINIT needs a byte buffer from the host and fails without one. The ten samples must not be
  // lost with it, so the empty input that follows still brings out their padded block of 256
  // bytes.
  EXPECT_EQ(converter->GetAdditionalParam(Bstr("DEINIT").Get(), value.Put()), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(value.vt, VT_EMPTY);

  ASSERT_EQ(converter->ConvertArray(ByteArray(0).Address(), output.Put()), S_OK);
  EXPECT_EQ(SplitChunk(output.Bytes()).Data.size(), 256u);
}

class LateBinding : public RegisteredModule {
 protected:
  static DISPID IdOf(IDispatch* object, std::string_view name) {
    // GetIDsOfNames takes pointers to writable text, hence the local copy. The id starts at -1,
    // which is DISPID_UNKNOWN.
    WideString wide = ToUtf16(name);
    LPOLESTR names[] = {wide.data()};
    DISPID id = -1;
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << name;
    return id;
  }

  static Variant Call(IDispatch* object, std::string_view name, std::vector<VARIANT> values = {}) {
    LateResult result = CallByName(object, name, std::move(values));
    EXPECT_EQ(result.Code, S_OK) << name;
    return std::move(result.Value);
  }
};

TEST_F(LateBinding, Converts) {
  const auto converter = Create<IDispatch>();
  // Late binding ignores the case of names and converts argument types, so the lower-case name and
  // the double 1.0 must work like the typed call.
  Call(converter.Get(), "setformatulaw", {Variant(8000), Variant(1.0)});
  Call(converter.Get(), "InitConverter", {Variant(1000)});

  // The arrays are passed by reference, so both must be variables that outlive the call.
  ByteArray input = Chunk({8000, 1}, {0, -1});
  ByteArray output;
  Call(converter.Get(), "ConvertArray",
       {Reference(VT_ARRAY | VT_UI1, input.Address()), Reference(VT_ARRAY | VT_UI1, output.Put())});
  // In u-law, 0 is coded as 0xFF and -1 as 0x7F.
  EXPECT_EQ(SplitChunk(output.Bytes()).Data, (Bytes{0xFF, 0x7F}));

  Variant rate;
  Call(converter.Get(), "GetAdditionalParam", {Variant("InputArraySampleRate"), Reference(rate)});
  EXPECT_EQ(rate.lVal, 8000);

  const Variant info = Call(converter.Get(), "AudioInfoOutput");
  ASSERT_EQ(info.vt, VT_DISPATCH);
  EXPECT_EQ(Call(info.pdispVal, "Samples").llVal, 2);
  EXPECT_EQ(Call(info.pdispVal, "Duration").dblVal, 0.25);
  EXPECT_EQ(ToUtf8(ViewOf(Call(info.pdispVal, "FormatString").bstrVal)),
            "CCITT u-law 2:1 8000 Hz,  Mono, ");
}

TEST_F(LateBinding, ReachesEachFormatSetterByItsId) {
  // Scripts may bind to the numeric ids, so these are pinned along with the names. Many rows pass
  // values that the format cannot take, to show what they become: 13 bits turn into 16, six A-law
  // channels into stereo, an AMR rate of 12001 into 16000, and a rate of 0 is left out of the
  // text.
  const struct {
    const char* Name;
    DISPID Id;
    std::vector<int> Arguments;
    const char* Description;
  } setters[] = {
      {"SetFormatPCM", 0xB, {48000, 2, 13, 0}, "PCM: 48000 Hz,  Stereo, 16 bits, "},
      {"SetFormatGSM", 0xC, {8000}, "MS GSM 6.10 8000 Hz,  Mono, "},
      {"SetFormatMSADPCM", 0xD, {22050, 6}, "Microsoft ADPCM 4:1 22050 Hz,  Stereo, "},
      {"SetFormatIMAADPCM", 0xE, {8000, 2, 1}, "IMA ADPCM 4:1 (QT): 8000 Hz,  Stereo, "},
      {"SetFormatALAW", 0xF, {8000, 6}, "CCITT A-law 2:1 8000 Hz,  Stereo, "},
      {"SetFormatULAW", 0x10, {0, 1}, "CCITT u-law 2:1  Mono, "},
      {"SetFormatDSP", 0x11, {}, "8000 Hz,  Mono, 8.54 kbps; "},
      {"SetFormatOggVorbis",
       0x12,
       {44100, 6, 128000, 96000, 160000, 400},
       "Ogg Vorbis: Quality - 4.00; 44100 Hz,  Surr. 5.1, 96.00-160.00 kbps; "},
      {"SetFormatG721", 0x13, {8000}, "CCITT G.721 ADPCM: 8000 Hz,  Mono, 32.00 kbps; "},
      {"SetFormatG723", 0x14, {8000, 3}, "CCITT G.723 ADPCM: 8000 Hz,  Mono, 24.00 kbps; "},
      {"SetFormatG726", 0x15, {8000, 2}, "CCITT G.726 ADPCM: 8000 Hz,  Mono, 16.00 kbps; "},
      {"SetFormatG729", 0x16, {8000}, "CCITT G.729 ADPCM: 8000 Hz,  Mono, "},
      {"SetFormatVOX", 0x18, {6000}, "Dialogic ADPCM: 6000 Hz,  Mono, 24.00 kbps; "},
      {"SetFormatMP2", 0x19, {44100, 192, 4}, "MPEG layer-2: 44100 Hz,  Stereo, 192.00 kbps; "},
      {"SetFormatMPC",
       0x1C,
       {8000, 1, 12},
       "MP Plus SV-8: post BrainDead 2 44100 Hz,  Stereo, 320.00 kbps; "},
      {"SetFormatAC3",
       0x1D,
       {48000, 448, 6, 0x60F},
       "AC3: 48000 Hz,  Channels 6 ( FL FC FR LFE SL SR ), 448.00 kbps; "},
      {"SetFormatAMR", 0x1F, {12001, 8}, "AWB ACELP: 16000 Hz,  Mono, 23.85 kbps; "},
  };
  const auto converter = Create();
  ComPtr<IAudioInfo> info;
  // The info object is fetched once and read again after each setter, which works because it
  // follows the converter's current output.
  converter->get_AudioInfoOutput(info.Put());
  for (const auto& setter : setters) {
    std::vector<VARIANT> values;
    // Detach gives up ownership, which leaks nothing here because an integer VARIANT has nothing
    // to free.
    for (const int argument : setter.Arguments) values.push_back(Variant(argument).Detach());
    Call(converter.Get(), setter.Name, values);
    EXPECT_EQ(IdOf(converter.Get(), setter.Name), setter.Id);
    EXPECT_EQ(AudioInfo::Read(*info).FormatString, setter.Description);
  }
}

}  // namespace
}  // namespace tonvert::test
