// What the converter allocates, and what it does when it cannot.

#include <gmock/gmock.h>
#include <tonvert4/byte_array.h>
#include <tonvert4/host.h>
#include <tonvert4/variant.h>

#include "tests/converter/format_cases.h"
#include "tests/support/allocation_watch.h"

namespace tonvert::test {
namespace {

using testing::AnyOf;

// The input is joined outside the watch, so only the allocations of ConvertArray are counted or
// made to fail. The output must be empty exactly when the call fails, so a success returns bytes
// even when there is no audio to give.
HRESULT WatchConversion(TestConverter& converter, ByteView header, ByteView audio) {
  ByteArray input = ByteArray::Join({header, audio});
  ByteArray output;
  const HRESULT result = AllocationWatch::During(
      [&] { return converter->ConvertArray(input.Address(), output.Put()); });
  EXPECT_EQ(output.Bytes().empty(), FAILED(result));
  return result;
}

// Runs `scenario` once for each allocation that it watches, with that one failing.
template <class Scenario>
void FailEachAllocation(Scenario scenario) {
  AllocationWatch& watch = AllocationWatch::Get();
  scenario();  // what is set up once for the process is no leak
  // The index moves up by one until a run makes no more than i allocations. With three
  // allocations, runs 0 to 2 each lose one; run 3 counts three, loses none and ends the loop. A
  // failed check ends it as well, so one fault is not reported again for every later index.
  for (size_t i = 0; !testing::Test::HasFailure(); ++i) {
    // COM keeps the last error object of the thread alive. Clearing it before both readings of
    // LiveBytes keeps it from looking like a leak.
    SetErrorInfo(0, nullptr);
    const int64_t before = watch.LiveBytes;
    watch.Count = 0;
    watch.FailAt = i;
    scenario();
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(watch.LiveBytes, before) << "allocation " << i;
    if (watch.Count <= i) break;
  }
  // The watch is shared by the whole process, so it must not go on failing allocations in later
  // tests.
  watch.FailAt = AllocationWatch::Never;
}

// Whatever fails along `stream`, the converter says so, and after InitConverter it works again.
template <class MakeConverter>
void ExpectRecovery(MakeConverter makeConverter, CodecType type, const Wave& stream) {
  // The size comes from an undisturbed run and is what the recovered converter is held to.
  const size_t expectedSize = makeConverter().ConvertStream(stream).Data.size();
  FailEachAllocation([&] {
    TestConverter converter = makeConverter();
    // A failed start does not end the scenario: the calls below must then report an error in an
    // orderly way.
    const HRESULT init = AllocationWatch::During([&] { return converter.TryInit(type); });
    EXPECT_THAT(init, AnyOf(S_OK, FileFormatError, E_OUTOFMEMORY));
    // Half the size plus one gives two chunks, such as 51 and 49 bytes of 100, so a failure can
    // also strike a stream that is already running.
    ForEachChunk(stream.Data, stream.Data.size() / 2 + 1, [&](ByteView chunk) {
      EXPECT_THAT(WatchConversion(converter, stream.Format.Bytes(), chunk),
                  AnyOf(S_OK, MemoryError, FileFormatError, E_OUTOFMEMORY));
    });
    // An empty input closes the damaged stream. It may succeed, but an error has to fit the start:
    // a format refused there is still refused as such, and everything else is reported as a lack
    // of memory.
    EXPECT_THAT(WatchConversion(converter, {}, {}),
                AnyOf(S_OK, init == FileFormatError ? FileFormatError : MemoryError));

    // From here on nothing is watched, so the same object must start and convert the whole stream
    // without an error.
    converter.Init(type);
    EXPECT_EQ(converter.ConvertStream(stream).Data.size(), expectedSize);
  });
}

// In the second half a chunk allocates its result and nothing else, except that once a buffer may
// still grow for the largest output so far.
void ExpectSteadyState(TestConverter converter, const Wave& stream) {
  constexpr size_t Chunks = 24;
  AllocationWatch& watch = AllocationWatch::Get();
  size_t done = 0;
  size_t besideResults = 0;
  // Rounding up keeps the number of chunks at 24 or less: 2400 bytes are cut into pieces of 101,
  // which makes 24.
  ForEachChunk(stream.Data, stream.Data.size() / Chunks + 1, [&](ByteView chunk) {
    watch.Count = 0;
    EXPECT_EQ(WatchConversion(converter, stream.Format.Bytes(), chunk), S_OK);
    // Counting starts with the 13th chunk, when buffers should have reached their size. The one
    // taken off is the result array itself.
    if (++done > Chunks / 2) besideResults += watch.Count - 1;
  });
  EXPECT_LE(besideResults, 1u);
}

class Allocations : public testing::TestWithParam<FormatCase> {
 protected:
  Wave Pcm(int milliseconds) const {
    // Multiplying first keeps the division from losing a fraction of the rate. At 48000 Hz, 8000
    // ms reach 384000000 on the way, which fits 32 bits.
    return PcmWave(m_Case.Format,
                   Tones(m_Case.Format, m_Case.Format.SampleRate * milliseconds / 1000));
  }

  const FormatCase& m_Case = GetParam();
};

TEST_P(Allocations, MayFailAnywhere) {
  if (m_Case.Choose) ExpectRecovery([&] { return m_Case.Encoder(); }, m_Case.Type, Pcm(100));
  if (const std::optional<Wave> stream = m_Case.Stream(100)) {
    ExpectRecovery([&] { return ToPcm(m_Case.Format); }, CodecType::Pcm, *stream);
  }
}

TEST_P(Allocations, EndOnceAStreamIsSteady) {
  if (m_Case.Choose) ExpectSteadyState(m_Case.Encoder(), Pcm(8000));
  // The steady check cuts by size alone and wants S_OK for each chunk, so formats with
  // ChunkIsPacket set are left out of it.
  if (const std::optional<Wave> stream = m_Case.Stream(8000); stream && !m_Case.ChunkIsPacket) {
    ExpectSteadyState(ToPcm(m_Case.Format), *stream);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, Allocations, testing::ValuesIn(FormatCases()),
                         testing::PrintToStringParamName());

TEST(PcmAllocations, MayFailAnywhereAndEndWithEveryEffectOn) {
  // Rate, channel count and sample size all differ from the output, so resampling and channel
  // mixing take part along with the effects switched on below.
  const PcmFormat input = {32000, 2, 24};
  for (const bool highQuality : {false, true}) {
    const auto makeConverter = [&] {
      TestConverter converter = ToPcm({48000, 6});
      converter.SetFlag("HighQualityResampling", highQuality);
      for (const char* flag : {"DitheringEnabled", "DitheringNoiseShapingEnabled",
                               "ChannelsConfigLFEEnabled", "SetCalibrateEnabled"}) {
        converter.SetFlag(flag, true);
      }
      converter.SetInteger("ChannelsConfigDelayPreset", 1);
      converter.SetInteger("ChannelsConfigReverbPreset", 1);
      return converter;
    };
    const WaveFormat header = WaveFormat::FromPcm(input);
    ExpectRecovery(makeConverter, CodecType::Pcm, {header, Noise(2000 * input.FrameBytes())});
    ExpectSteadyState(makeConverter(), {header, Noise(200000 * input.FrameBytes())});
  }
}

TEST(ObjectAllocations, MayFailAnywhere) {
  // Loaded before the loop, so that what the modules allocate is never made to fail.
  LoadModules();
  FailEachAllocation([] {
    ComPtr<ITonvert4> converter;
    EXPECT_THAT(AllocationWatch::During([&] { return CreateInstance(CLSID_Tonvert4, converter); }),
                AnyOf(S_OK, E_OUTOFMEMORY, ControlNotInstalled));
    // Without an object there is nothing more to test. The failed allocation was still counted, so
    // FailEachAllocation goes on to the next one.
    if (!converter) return;
    EXPECT_THAT(AllocationWatch::During([&] { return converter->SetFormatMP3(44100, 128000, 2); }),
                AnyOf(S_OK, E_OUTOFMEMORY, FileFormatError));
    // Not watched, and it must succeed even if the setter before it ran out of memory.
    EXPECT_EQ(converter->InitConverter(20), S_OK);

    for (const char* text : {"InputArrayFormatString", "GetFormatAudio", "DEINIT"}) {
      const Bstr name(text);
      Variant value;
      const HRESULT result = AllocationWatch::During(
          [&] { return converter->GetAdditionalParam(name.Get(), &value); });
      EXPECT_THAT(result, AnyOf(S_OK, E_OUTOFMEMORY, MemoryError)) << text;
      // The variant is new for each name, so a failed call has to leave it empty and a successful
      // one has to fill it.
      EXPECT_EQ(value.vt == VT_EMPTY, FAILED(result)) << text;
    }
  });
}

}  // namespace
}  // namespace tonvert::test
