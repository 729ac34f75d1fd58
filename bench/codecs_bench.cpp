// The codecs that are our own, at their default settings.
#include "bench/workload.h"
#include "converter/adapters.h"
#include "converter/output_header.h"

namespace tonvert::bench {
namespace {

// The encoder is made once, outside the timed work, and keeps its state from round to round, as it
// would over one long stream.
void Encode(benchmark::State& state, CodecType type) {
  EncoderSettings settings;
  const auto encoder = MakeEncoder(type, settings);
  const auto pcm = OneSecond(encoder->InputFormat());
  GrowBuffer coded;
  Measure(state, [&] {
    // Without this the output would grow by another second of coded audio in each round.
    coded.Clear();
    return encoder->Encode(pcm, coded);
  });
}

// A coded stream cannot be looped, so each round decodes the same one with a new decoder.
void Decode(benchmark::State& state, CodecType type) {
  EncoderSettings settings;
  const auto encoder = MakeEncoder(type, settings);
  GrowBuffer coded;
  encoder->Encode(OneSecond(encoder->InputFormat()), coded);
  // No PCM is left to pass, but anything the encoder still holds back must be in the stream before
  // it is decoded.
  encoder->Flush({}, coded);

  const WaveFormat header = BuildOutputHeader(type, settings);
  DecodedPcm pcm;
  Measure(state, [&] {
    pcm.Clear();
    // The decoder is made and destroyed within the round, so these figures include its set-up,
    // while those of Encode do not.
    return MakeDecoder(type, header)->Decode(coded.View(), pcm);
  });
}

// The second argument just names the case, here Encode/Alaw; the third is passed on as `type`.
BENCHMARK_CAPTURE(Encode, Alaw, CodecType::Alaw);
BENCHMARK_CAPTURE(Decode, Alaw, CodecType::Alaw);
BENCHMARK_CAPTURE(Encode, Ulaw, CodecType::Ulaw);
BENCHMARK_CAPTURE(Decode, Ulaw, CodecType::Ulaw);
BENCHMARK_CAPTURE(Encode, Lpcm, CodecType::Lpcm);
BENCHMARK_CAPTURE(Decode, Lpcm, CodecType::Lpcm);
BENCHMARK_CAPTURE(Encode, MsAdpcm, CodecType::MsAdpcm);
BENCHMARK_CAPTURE(Decode, MsAdpcm, CodecType::MsAdpcm);
BENCHMARK_CAPTURE(Encode, ImaAdpcm, CodecType::ImaAdpcm);
BENCHMARK_CAPTURE(Decode, ImaAdpcm, CodecType::ImaAdpcm);
BENCHMARK_CAPTURE(Encode, Vox, CodecType::Vox);
BENCHMARK_CAPTURE(Decode, Vox, CodecType::Vox);
BENCHMARK_CAPTURE(Encode, Musepack, CodecType::Musepack);
BENCHMARK_CAPTURE(Decode, Musepack, CodecType::Musepack);

}  // namespace
}  // namespace tonvert::bench
