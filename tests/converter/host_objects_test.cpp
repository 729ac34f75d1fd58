// The converter's dealings with the objects of the host framework.

#include <gtest/gtest.h>
#include <tonvert4/heap_block.h>
#include <tonvert4/host.h>
#include <tonvert4/variant.h>

#include "tests/converter/test_converter.h"

namespace tonvert::test {
namespace {

// A failed creation is recorded but does not stop the test, since gtest's ASSERT macros cannot be
// used in a function that returns a value.
template <class Interface>
ComPtr<Interface> Make(REFCLSID clsid) {
  LoadModules();
  ComPtr<Interface> object;
  EXPECT_EQ(CreateInstance(clsid, object), S_OK);
  return object;
}

// Owner is deduced apart from Interface because a pointer to an inherited getter has the type of
// the base interface that declares it. If the getter fails, the zeroed value is returned.
template <class Interface, class Owner, class Value>
Value Read(const ComPtr<Interface>& object, HRESULT (STDMETHODCALLTYPE Owner::*get)(Value*)) {
  Value value{};
  EXPECT_EQ((*object.*get)(&value), S_OK);
  return value;
}

// The view borrows the object's own buffer, so it is valid only while the object lives and keeps
// that buffer.
template <class Form>
ByteView DataOf(const ComPtr<Form>& object) {
  return {Read(object, &Form::get_Buffer), static_cast<size_t>(Read(object, &Form::get_DataSize))};
}

// Allocate has to come before get_Buffer, since the copy writes straight into the memory that the
// object then hands out.
template <class Form>
ComPtr<Form> MakeAudioData(REFCLSID clsid, ByteView data) {
  const auto object = Make<Form>(clsid);
  object->Allocate(static_cast<LONG>(data.size()));
  std::ranges::copy(data, Read(object, &Form::get_Buffer));
  return object;
}

template <class Form>
ComPtr<Form> ConvertObject(TestConverter& converter, const ComPtr<Form>& input) {
  ComPtr<IUnknown> output;
  EXPECT_EQ(converter->ConvertArray2(input.Get(), output.Put()), S_OK);
  return output.As<Form>();
}

TEST(AudioDataObjects, HeaderFormCarriesAChunkAndItsTimes) {
  using Form = IAudioDataWithHeader;
  // At 4 bytes a frame this is 4410 frames, which last 100 ms at 44100 Hz.
  const Bytes audio = Noise(4 * 4410);
  Bytes chunk = ToBytes(WaveFormat{WaveTag::Pcm, 2, 44100, 0, 4, 13}.Bytes());
  Append(chunk, audio);
  const auto input = MakeAudioData<Form>(CLSID_AudioDataWithHeader, chunk);

  TestConverter converter = ToPcm(CdFormat);
  // The same input is converted twice. The second output starts at 100.0, where the first one
  // ended, so the converter carries the time on between calls, in milliseconds.
  for (const double start : {0.0, 100.0}) {
    const auto output = ConvertObject(converter, input);
    EXPECT_EQ(SplitChunk(DataOf(output)).Format, WaveFormat::FromPcm(CdFormat));
    EXPECT_EQ(SplitChunk(DataOf(output)).Data, audio);
    EXPECT_EQ(Read(output, &Form::get_StartTime), start);
    EXPECT_EQ(Read(output, &Form::get_Duration), 100.0);
  }
  // The header inside the input object is completed in place: the byte rate that was 0 is now
  // 44100 * 4 = 176400, while the odd 13 bits stay as they were given.
  EXPECT_EQ(SplitChunk(DataOf(input)).Format, (WaveFormat{WaveTag::Pcm, 2, 44100, 176400, 4, 13}));
}

TEST(AudioDataObjects, FormatFormKeepsItsHeaderApart) {
  using Form = IAudioDataWithFormat;
  const auto formatOf = [](const ComPtr<Form>& object) {
    const auto size = static_cast<size_t>(Read(object, &Form::get_FormatSize));
    return WaveFormat::Parse({Read(object, &Form::get_Format), size});
  };
  const WaveFormat alaw = {WaveTag::Alaw, 1, 8000};
  const auto input = MakeAudioData<Form>(CLSID_AudioDataWithFormat, Bytes{0xD5, 0x55});
  // The header has a block of its own in this form, so it is allocated separately and the data
  // consists of the two A-law bytes alone.
  input->AllocateFormat(WaveFormat::FixedSize);
  std::ranges::copy(alaw.Bytes(), Read(input, &Form::get_Format));

  TestConverter converter = ToPcm({8000, 1});
  const auto output = ConvertObject(converter, input);
  // 0xD5 and 0x55 are the smallest positive and negative A-law codes and decode to 8 and -8. Two
  // samples at 8000 Hz last 0.25 ms.
  EXPECT_EQ(ToSamples(DataOf(output)), (Samples{8, -8}));
  EXPECT_EQ(formatOf(output), WaveFormat::FromPcm({8000, 1}));
  EXPECT_EQ(Read(output, &Form::get_Duration), 0.25);
  // Unlike the header form, this input keeps its header untouched, with the byte rate and block
  // size still 0.
  EXPECT_EQ(formatOf(input), alaw);
}

TEST(AudioDataObjects, WhatHoldsNoChunkIsHandedBack) {
  const auto tooShort = MakeAudioData<IAudioDataWithHeader>(CLSID_AudioDataWithHeader, Bytes(16));
  const auto stranger = Make<IByteBuffer>(CLSID_ByteBuffer);
  TestConverter converter;
  ComPtr<IUnknown> output;
  // Before Init an object of an unsupported kind is an error. After it, the call succeeds and
  // returns the very same object, which the pointer comparisons below prove. The 16 bytes of
  // tooShort cannot hold the 18 bytes of a WAVEFORMATEX.
  EXPECT_EQ(converter->ConvertArray2(stranger.Get(), output.Put()), FileFormatError);

  converter.Init();
  EXPECT_EQ(ConvertObject(converter, tooShort).Get(), tooShort.Get());
  EXPECT_EQ(ConvertObject(converter, stranger).Get(), stranger.Get());
}

TEST(NamedValues, DeinitEndsTheStreamIntoAByteBuffer) {
  TestConverter converter;
  converter->SetFormatMSADPCM(8000, 1);
  converter.Init(CodecType::MsAdpcm);
  // Ten samples do not fill an ADPCM block, so the converter holds them back. DEINIT then has to
  // deliver them, padded to exactly one block, behind the same header.
  const WaveFormat header = converter.Convert(PcmWave({8000, 1}, Samples(10))).Format;

  Variant value;
  ASSERT_EQ(converter->GetAdditionalParam(Bstr("DEINIT").Get(), value.Put()), S_OK);
  ASSERT_EQ(value.vt, VT_DISPATCH);
  const auto buffer = ComPtr<IDispatch>(value.pdispVal).As<IByteBuffer>();
  const auto size = static_cast<size_t>(Read(buffer, &IByteBuffer::get_Size));
  const Wave last = SplitChunk({Read(buffer, &IByteBuffer::get_Buffer), size});
  EXPECT_EQ(last.Format, header);
  EXPECT_EQ(last.Data.size(), header.nBlockAlign);
}

TEST(NamedValues, GetFormatAudioHandsOutTheOutputHeader) {
  const PcmFormat format = {48000, 6, 24, 0x60F};
  Variant value;
  // The converter is a temporary that is destroyed at the end of this statement, so the holder in
  // value must keep the format without it.
  ASSERT_EQ(ToPcm(format)->GetAdditionalParam(Bstr("GetFormatAudio").Get(), value.Put()), S_OK);
  ASSERT_EQ(value.vt, VT_UNKNOWN);
  WAVEFORMATEX* block = nullptr;
  LONG size = 0;
  ComPtr<IUnknown>(value.punkVal).As<IWaveFormatHolder>()->GetCopy(&block, &size);
  // GetCopy leaves the block to the caller, and HeapBlock takes it over so that it is freed on
  // leaving the test.
  const HeapBlock<WAVEFORMATEX> copy(block);
  EXPECT_EQ(WaveFormat::Parse({reinterpret_cast<uint8_t*>(block), static_cast<size_t>(size)}),
            WaveFormat::FromPcm(format));
}

TEST(NamedValues, AnUnknownNameOnlySetsTheType) {
  TestConverter converter;
  for (const Bstr& name : {Bstr("inputarraychannels"), Bstr()}) {
    // The value goes in as a 64-bit integer and comes back as VT_I4, still reading 77, with S_OK
    // although the name means nothing to the converter.
    Variant value(int64_t{77});
    EXPECT_EQ(converter->GetAdditionalParam(name.Get(), &value), S_OK);
    EXPECT_TRUE(value.vt == VT_I4 && value.lVal == 77);
    EXPECT_EQ(converter->SetAdditionalParam(name.Get(), value), S_OK);
  }
}

TEST(SettingsObjects, ALongWaveFormatKeepsItsLengthButOnlyItsFirst180Bytes) {
  WaveFormat format = WaveFormat::FromPcm(CdFormat);
  format.Extend(Bytes(200, 0xFF));
  TestConverter converter;
  converter.SetWaveFormat(format);
  converter.Init();

  WaveFormat expected = WaveFormat::FromPcm(CdFormat);
  // The limit of 180 bytes counts the fixed header too, so 180 - 18 = 162 bytes of the extension
  // survive. cbSize is set afterwards because it must still state all 200.
  expected.Extend(Bytes(180 - WaveFormat::FixedSize, 0xFF));
  expected.cbSize = format.cbSize;
  EXPECT_EQ(converter.End().Format, expected);
}

TEST(SettingsObjects, AreReadIntoTheDescription) {
  TestConverter converter;
  const auto describe = [&](IUnknown* settings) {
    EXPECT_EQ(converter->SetFormatAudio(settings), S_OK);
    return converter.Output().FormatString;
  };

  const auto mp3 = Make<IMp3EncoderSettings>(CLSID_Mp3EncoderSettings);
  mp3->put_VbrMethod(0);
  // The bitrate is cut down to whole kilobits, not rounded: 192999 is described as 192.00 kbps.
  mp3->put_MaxBitrate(192999);
  EXPECT_EQ(describe(mp3.Get()), "MPEG 2.5 layer-3: 44100 Hz,  Stereo, 128.00-192.00 kbps; ");

  const auto aac = Make<IAacEncoderSettings>(CLSID_AacEncoderSettings);
  aac->put_Channels(4);
  // 0x33 has four bits set, one for each of the four channels.
  aac->put_ChannelMask(0x33);
  aac->put_ObjectType(4);
  EXPECT_EQ(describe(aac.Get()), "MPEG2/4 LTP: 44100 Hz,  Quadrophonic 4, 128.00 kbps; ");

  const auto vorbis = Make<IVorbisEncoderSettings>(CLSID_VorbisEncoderSettings);
  vorbis->put_Quality(0);
  const std::string description = describe(vorbis.Get());
  EXPECT_EQ(description, "Ogg Vorbis: 44100 Hz,  Stereo, 128.00 kbps; ");

  // Null, an object of another kind and a format holder that was never filled are all accepted
  // with S_OK and leave the previous settings in force.
  EXPECT_EQ(describe(nullptr), description);
  EXPECT_EQ(describe(Make<IByteBuffer>(CLSID_ByteBuffer).Get()), description);
  EXPECT_EQ(describe(Make<IWaveFormatHolder>(CLSID_WaveFormatHolder).Get()), description);

  // The rate is in bit/s, and one below 1000 reads as none given.
  ASSERT_EQ(converter->SetFormatMP3(22050, 64, 3), S_OK);
  EXPECT_EQ(converter.Output().FormatString, "MPEG 2.0 layer-3: 22050 Hz,  Stereo, 128.00 kbps; ");
}

}  // namespace
}  // namespace tonvert::test
