/*
 * Encodes integer PCM to a FLAC stream in memory. Samples are widened to 32 bits in steps of
 * limited size and handed to libFLAC, which returns its output through the Write callback. That
 * output gathers in m_Written until Deliver moves it to the caller's buffer after a successful
 * call. Flush ends the stream for good.
 */
#include "codecs/flac/flac_encoder.h"

#include <new>

#include "codecs/flac/flac_format.h"
#include "core/format_error.h"
#include "core/samples.h"

namespace tonvert::FLAC {
namespace {

constexpr uint32_t CompressionLevel = 6;
constexpr size_t StepFrames = 4096;

// Values keep their own scale, as libFLAC expects them right-aligned: a 16-bit -1 stays -1.
template <class SampleType>
void Widen(ByteView pcm, int32_t* samples) {
  for (size_t i = 0; i < pcm.size() / SampleType::Bytes; ++i) {
    samples[i] = SampleType::Load(pcm.data() + i * SampleType::Bytes);
  }
}

}  // namespace

CFlacEncoder::CFlacEncoder(const PcmFormat& format)
    : m_Format(WithFlacLayout(Validated(format))),
      m_Samples(StepFrames * m_Format.Channels),
      m_Library(Allocated(FLAC__stream_encoder_new())) {
  RequireFormat(!format.IsFloat);
  FLAC__StreamEncoder* const library = m_Library.get();
  FLAC__stream_encoder_set_compression_level(library, CompressionLevel);
  FLAC__stream_encoder_set_sample_rate(library, format.SampleRate);
  FLAC__stream_encoder_set_channels(library, format.Channels);
  FLAC__stream_encoder_set_bits_per_sample(library, format.BitsPerSample);
  // Only a sample rate that no frame header can state takes the stream out of the subset.
  FLAC__stream_encoder_set_streamable_subset(library, false);

  // The library calls Write during this very call, with the stream's header, which then waits in
  // m_Written for the first Deliver. It also keeps `this`, so the object must not move.
  const auto status =
      FLAC__stream_encoder_init_stream(library, Write, nullptr, nullptr, nullptr, this);
  if (status == FLAC__STREAM_ENCODER_INIT_STATUS_ENCODER_ERROR) throw std::bad_alloc();
  RequireFormat(status == FLAC__STREAM_ENCODER_INIT_STATUS_OK);
}

size_t CFlacEncoder::Encode(ByteView pcm, GrowBuffer& output) {
  for (ByteView rest = pcm; !rest.empty();) {
    // `pcm` has to hold whole sample frames, as the loop ends only when `rest` is used up. 10000
    // frames go in as 4096, 4096 and 1808.
    const size_t frames = std::min(rest.size() / m_Format.FrameBytes(), StepFrames);
    const ByteView step = rest.first(frames * m_Format.FrameBytes());
    WithSampleType(m_Format.BitsPerSample, [&]<class SampleType>(SampleType) {
      Widen<SampleType>(step, m_Samples.data());
    });
    Deliver(FLAC__stream_encoder_process_interleaved(m_Library.get(), m_Samples.data(),
                                                     static_cast<uint32_t>(frames)),
            output);
    rest = rest.subspan(step.size());
  }
  return pcm.size();
}

AfterFlush CFlacEncoder::Flush(ByteView /*rest*/, GrowBuffer& output) {
  // This encodes the samples that did not fill a block, and leaves the library uninitialised, so
  // no PCM can follow.
  Deliver(FLAC__stream_encoder_finish(m_Library.get()), output);
  return AfterFlush::StreamFinished;
}

FLAC__StreamEncoderWriteStatus CFlacEncoder::Write(const FLAC__StreamEncoder*, const uint8_t* bytes,
                                                   size_t size, uint32_t, uint32_t, void* self) {
  // An exception must not pass through the library's C code. The status makes the library's call
  // fail instead, and Deliver throws again.
  try {
    static_cast<CFlacEncoder*>(self)->m_Written.Append({bytes, size});
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
  } catch (const std::bad_alloc&) {
    return FLAC__STREAM_ENCODER_WRITE_STATUS_FATAL_ERROR;
  }
}

void CFlacEncoder::Deliver(bool succeeded, GrowBuffer& output) {
  if (!succeeded) throw std::bad_alloc();
  output.Append(m_Written.View());
  m_Written.Clear();
}

}  // namespace tonvert::FLAC
