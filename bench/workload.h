// What every case works on: one second of something like music, again and again.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

#include "core/bytes.h"
#include "core/pcm_format.h"

namespace tonvert::bench {

// Chords over noise, different in each channel.
std::vector<uint8_t> OneSecond(const PcmFormat& format);

// Times `processOneSecond`, and reports its speed in seconds of audio a second.
template <class Work>
void Measure(benchmark::State& state, Work processOneSecond) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(processOneSecond());
    benchmark::ClobberMemory();
  }
  state.counters["audio_seconds"] = {1, benchmark::Counter::kIsIterationInvariantRate};
}

}  // namespace tonvert::bench
