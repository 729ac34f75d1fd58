/*
 * Drives the host library through COM, as a client would. The first tests follow the life of its
 * classes: registered or offered by a module, created through factories, and gone again once that
 * ends. The others create single objects and check what they store, who owns the memory they hand
 * out, and which interfaces they answer to. HostObjects builds on HostModule, and its Create()
 * offers a class before it creates an object.
 */
#include <tonvert4/heap_block.h>
#include <tonvert4/host.h>
#include <tonvert4/module.h>

#include "tests/support/com.h"

namespace tonvert::test {
namespace {

class HostModule : public testing::Test {
 protected:
  // Declared before the module, so it is constructed first and destroyed last, and outlives
  // whatever the module does on its way out.
  ComScope m_Com;
  Module m_Module{"TonvertHost"};
};

TEST_F(HostModule, IsFoundThroughTheRegistryOnlyWhileRegistered) {
  const std::string classKey = "CLSID\\" + GuidText(CLSID_ByteBuffer);
  ASSERT_EQ(m_Module.Call("DllRegisterServer"), S_OK);
  // Registering twice must succeed like the first time, and so must unregistering below.
  ASSERT_EQ(m_Module.Call("DllRegisterServer"), S_OK);
  EXPECT_EQ(RegistryText(classKey + "\\InprocServer32", "ThreadingModel"), "Apartment");

  CLSID clsid{};
  ComPtr<IByteBuffer> buffer;
  // Lower case on purpose: a ProgID is found whatever its case.
  EXPECT_EQ(CLSIDFromProgID(OLESTR("tonverthost.bytebuffer"), &clsid), S_OK);
  EXPECT_EQ(CreateInstance(clsid, buffer), S_OK);

  EXPECT_EQ(m_Module.Call("DllUnregisterServer"), S_OK);
  EXPECT_EQ(m_Module.Call("DllUnregisterServer"), S_OK);
  EXPECT_FALSE(RegistryText(classKey));
  EXPECT_EQ(CLSIDFromProgID(OLESTR("TonvertHost.ByteBuffer"), &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(CreateInstance(CLSID_ByteBuffer, buffer), REGDB_E_CLASSNOTREG);
}

TEST_F(HostModule, AnOfferEndsWithItsModule) {
  ComPtr<IByteBuffer> buffer;
  {
    // The fixture's own module has the same name but offers nothing here, so the class disappears
    // together with this one.
    Module module("TonvertHost");
    EXPECT_EQ(module.Offer(TonvertGuid(0xFF)), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(module.Offer(CLSID_ByteBuffer), S_OK);
    EXPECT_EQ(CreateInstance(CLSID_ByteBuffer, buffer), S_OK);
  }
  EXPECT_EQ(CreateInstance(CLSID_ByteBuffer, buffer), REGDB_E_CLASSNOTREG);
  // A library that does not exist is reported by Offer(), not by the constructor.
  EXPECT_EQ(Module("NoSuchModule").Offer(CLSID_ByteBuffer), CO_E_DLLNOTFOUND);
}

TEST_F(HostModule, CanUnloadOnlyWithoutObjectsFactoriesAndLocks) {
  ComPtr<IClassFactory> factory;
  ComPtr<IUnknown> object;
  ASSERT_EQ(m_Module.GetFactory(CLSID_ByteBuffer, factory), S_OK);
  EXPECT_EQ(m_Module.Call("DllCanUnloadNow"), S_FALSE);
  factory->CreateInstance(nullptr, IID_IUnknown, object.PutVoid());
  factory.Reset();
  // The factory is gone, so the object alone must keep the module loaded.
  EXPECT_EQ(m_Module.Call("DllCanUnloadNow"), S_FALSE);
  object.Reset();

  // The order matters, since the second round undoes the lock of the first. Each round releases
  // its factory before it asks, so that only the lock counts: S_FALSE while it is held and S_OK
  // after that.
  for (const bool lock : {true, false}) {
    m_Module.GetFactory(CLSID_ByteBuffer, factory);
    factory->LockServer(lock);
    factory.Reset();
    EXPECT_EQ(m_Module.Call("DllCanUnloadNow"), lock ? S_FALSE : S_OK);
  }
}

class HostObjects : public HostModule {
 protected:
  template <class Interface>
  ComPtr<Interface> Create(REFCLSID clsid) {
    ComPtr<Interface> object;
    // The result is not checked here, because a failed offer shows in the creation that follows.
    m_Module.Offer(clsid);
    EXPECT_EQ(CreateInstance(clsid, object), S_OK);
    return object;
  }
};

// Pairs a property's getter with its setter and hides the type T behind double, so that properties
// of different types fit into one list.
template <class Owner, class T>
struct Setting {
  using Getter = HRESULT (STDMETHODCALLTYPE Owner::*)(T*);
  using Putter = HRESULT (STDMETHODCALLTYPE Owner::*)(T);
  // Lets Setting{&I::get_X, &I::put_X} deduce both template arguments. A getter and a setter of
  // different value types do not compile.
  Setting(Getter get, Putter put) : Get(get), Put(put) {}

  void Write(Owner& owner, double value) const { (owner.*Put)(static_cast<T>(value)); }
  double Read(Owner& owner) const {
    // A getter that writes nothing yields 0, which is none of the values written.
    T value = 0;
    (owner.*Get)(&value);
    return value;
  }

  Getter Get;
  Putter Put;
};

template <class Interface, class... Settings>
void ExpectEachKeepsItsOwnValue(const ComPtr<Interface>& object, Settings... settings) {
  // Writes 100, 101, 102 and so on, from left to right. All writes come before the first read, so
  // two properties that share a field are found out: the earlier one would return the later one's
  // value.
  std::vector<double> written;
  (settings.Write(*object, written.emplace_back(100.0 + written.size())), ...);
  EXPECT_EQ(std::vector{settings.Read(*object)...}, written);
}

TEST_F(HostObjects, Mp3Settings) {
  using I = IMp3EncoderSettings;
  // The 24 settings receive 100 to 123, far outside what flags such as the CRC would normally
  // hold. They must come back unchanged, so a setter that limits or rounds its value fails here.
  ExpectEachKeepsItsOwnValue(
      Create<I>(CLSID_Mp3EncoderSettings), Setting{&I::get_SampleRate, &I::put_SampleRate},
      Setting{&I::get_Bitrate, &I::put_Bitrate}, Setting{&I::get_Channels, &I::put_Channels},
      Setting{&I::get_PresetCode, &I::put_PresetCode},
      Setting{&I::get_PresetNumber, &I::put_PresetNumber},
      Setting{&I::get_MaxBitrate, &I::put_MaxBitrate},
      Setting{&I::get_VbrQuality, &I::put_VbrQuality},
      Setting{&I::get_VbrMethod, &I::put_VbrMethod},
      Setting{&I::get_AbrBitrate, &I::put_AbrBitrate},
      Setting{&I::get_StereoMode, &I::put_StereoMode}, Setting{&I::get_Quality, &I::put_Quality},
      Setting{&I::get_VbrHeader, &I::put_VbrHeader},
      Setting{&I::get_BitReservoir, &I::put_BitReservoir},
      Setting{&I::get_StrictIso, &I::put_StrictIso},
      Setting{&I::get_ShortBlocks, &I::put_ShortBlocks},
      Setting{&I::get_Emphasis, &I::put_Emphasis},
      Setting{&I::get_ExtensionStrictIso, &I::put_ExtensionStrictIso},
      Setting{&I::get_VbrHardMinimum, &I::put_VbrHardMinimum},
      Setting{&I::get_AthMode, &I::put_AthMode},
      Setting{&I::get_LowPassFrequency, &I::put_LowPassFrequency},
      Setting{&I::get_HighPassFrequency, &I::put_HighPassFrequency},
      Setting{&I::get_LowPassWidth, &I::put_LowPassWidth},
      Setting{&I::get_HighPassWidth, &I::put_HighPassWidth}, Setting{&I::get_Crc, &I::put_Crc});
}

TEST_F(HostObjects, AacSettings) {
  using I = IAacEncoderSettings;
  ExpectEachKeepsItsOwnValue(
      Create<I>(CLSID_AacEncoderSettings), Setting{&I::get_ChannelMask, &I::put_ChannelMask},
      Setting{&I::get_QuantizerQuality, &I::put_QuantizerQuality},
      Setting{&I::get_Bandwidth, &I::put_Bandwidth}, Setting{&I::get_Tns, &I::put_Tns},
      Setting{&I::get_ObjectType, &I::put_ObjectType});
}

TEST_F(HostObjects, VorbisSettings) {
  using I = IVorbisEncoderSettings;
  ExpectEachKeepsItsOwnValue(
      Create<I>(CLSID_VorbisEncoderSettings), Setting{&I::get_ChannelMask, &I::put_ChannelMask},
      Setting{&I::get_MinBitrate, &I::put_MinBitrate},
      Setting{&I::get_MaxBitrate, &I::put_MaxBitrate}, Setting{&I::get_Quality, &I::put_Quality},
      Setting{&I::get_Mode, &I::put_Mode},
      Setting{&I::get_LowPassFrequency, &I::put_LowPassFrequency},
      Setting{&I::get_ImpulseBlockBias, &I::put_ImpulseBlockBias},
      Setting{&I::get_Volume, &I::put_Volume});
}

TEST_F(HostObjects, WaveFormatHolderHandsOutCopies) {
  const auto holder = Create<IWaveFormatHolder>(CLSID_WaveFormatHolder);
  WAVEFORMATEX* copy = nullptr;
  // Starts at -1 to show that an empty holder succeeds and really writes the size 0.
  LONG size = -1;
  EXPECT_EQ(holder->GetCopy(&copy, &size), S_OK);
  EXPECT_EQ(size, 0);

  const WaveFormat format = WaveFormat::FromPcm({48000, 6, 24});
  // 40 bytes are the 18 of WAVEFORMATEX and the 22 of the extension that six channels of 24 bits
  // need.
  EXPECT_EQ(holder->SetFormat(reinterpret_cast<const WAVEFORMATEX*>(&format), 40), S_OK);
  ASSERT_EQ(holder->GetCopy(&copy, &size), S_OK);
  // The copy belongs to the caller, so the block takes it over and frees it even if the comparison
  // fails.
  const HeapBlock<uint8_t> block(reinterpret_cast<uint8_t*>(copy));
  EXPECT_EQ(ToBytes(ByteView(block.get(), size)), ToBytes(format.Bytes()));
}

TEST_F(HostObjects, ByteBufferIsDual) {
  const auto buffer = Create<IByteBuffer>(CLSID_ByteBuffer);
  const auto late = buffer.As<IDispatch>();
  EXPECT_EQ(CallByName(late.Get(), "Allocate", {Variant(3)}).Code, S_OK);
  // A refused call must leave the earlier allocation alone, so the size read next is still 3. It
  // was set by name and is read by name, with the call through the vtable in between, all on one
  // object.
  EXPECT_EQ(buffer->Allocate(-1), E_INVALIDARG);
  EXPECT_EQ(CallByName(late.Get(), "Size").Value.lVal, 3);
  BYTE* bytes = nullptr;
  buffer->get_Buffer(&bytes);
  EXPECT_EQ(ToBytes(ByteView(bytes, 3)), Bytes(3));
}

TEST_F(HostObjects, AudioDataKeepsItsSizesWithinItsBlocks) {
  using I = IAudioDataWithFormat;
  const auto data = Create<I>(CLSID_AudioDataWithFormat);
  BYTE *buffer = nullptr, *format = nullptr;
  LONG size = 0;
  // An empty chunk still gets a buffer pointer that is not null, while the format stays null until
  // AllocateFormat() is called.
  data->Allocate(0);
  data->get_Buffer(&buffer);
  data->get_Format(&format);
  EXPECT_TRUE(buffer) << "a chunk without audio is no failure";
  EXPECT_FALSE(format);

  data->Allocate(200);
  data->AllocateFormat(18);
  // One byte more than the block holds. The refusal must leave the size at 200.
  EXPECT_EQ(data->put_DataSize(201), E_INVALIDARG);
  data->get_DataSize(&size);
  EXPECT_EQ(size, 200);
  data->get_FormatSize(&size);
  EXPECT_EQ(size, 18);
  // DataSize is written first and gets 100, which the block of 200 bytes admits. With a block
  // below 100 bytes, this check would fail at its first setter.
  ExpectEachKeepsItsOwnValue(data, Setting{&I::get_DataSize, &I::put_DataSize},
                             Setting{&I::get_StartTime, &I::put_StartTime},
                             Setting{&I::get_Duration, &I::put_Duration});

  // The two classes are separate: neither answers to the other's interface.
  EXPECT_FALSE(data.As<IAudioDataWithHeader>());
  EXPECT_FALSE(Create<IAudioDataWithHeader>(CLSID_AudioDataWithHeader).As<I>());
}

}  // namespace
}  // namespace tonvert::test
