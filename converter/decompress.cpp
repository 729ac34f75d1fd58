/*
 * Decodes input and converts the resulting PCM to the format that the encoder side asks for. The
 * decoder delivers stretches, each with its own format, and the conversion is prepared anew
 * whenever the input or the wanted output format changes. Run clears the buffers of the previous
 * call and drops the decoder if anything throws.
 */
#include "converter/decompress.h"

#include <utility>

#include "converter/library_adapters.h"

namespace tonvert {

CDecompress::CDecompress(OutputChoice outputFor)
    : m_OutputFor(std::move(outputFor)), m_PcmConvert(HighQualityResamplerFactory()) {}

void CDecompress::Init(std::unique_ptr<Decoder> decoder, WaveTag tag, const PcmFormat& output) {
  Reset();
  const PcmFormat announced = decoder->Info().Format;
  m_PcmConvert.SetOutputFormat(output);
  // A decoder that does not know its format yet is taken as CD audio; the first stretch corrects
  // this if it differs.
  m_PcmConvert.SetInputFormat(announced.IsValid() ? announced : CdFormat);
  m_PcmConvert.Prepare();
  // Stored last, so that a failed preparation leaves no decoder and IsReady stays false.
  m_Decoder = std::move(decoder);
  m_Tag = tag;
}

void CDecompress::Reset() {
  m_Decoder.reset();
  m_HasUnendedInput = false;
  m_Leftover.Clear();
}

template <class Work>
ByteView CDecompress::Run(Work work) {
  m_Decoded.Clear();
  m_Gathered.Clear();
  try {
    return work();
  } catch (...) {
    Reset();
    throw;
  }
}

ByteView CDecompress::Convert(ByteView input) {
  if (input.empty()) return {};
  m_HasUnendedInput = true;
  return Run([&] {
    m_Leftover.Feed(input, [&](ByteView all) { return m_Decoder->Decode(all, m_Decoded); });
    if (m_Decoded.StretchCount() == 1) {
      const DecodedPcm::Stretch only = m_Decoded.GetStretch(0);
      // A single stretch in the prepared format needs no gathering and is returned without a
      // further copy.
      if (!NeedsNewPreparation(only.Format)) return m_PcmConvert.Convert(only.Samples);
    }
    GatherStretches();
    return m_Gathered.View();
  });
}

ByteView CDecompress::ConvertLast() {
  // Clearing the flag makes a second call return nothing, and spares a pipeline without a decoder.
  if (!std::exchange(m_HasUnendedInput, false)) return {};
  return Run([&] {
    m_Decoder->DecodeLast(m_Leftover.View(), m_Decoded);
    GatherStretches();
    m_Leftover.Clear();
    m_Gathered.Append(m_PcmConvert.Flush());
    return m_Gathered.View();
  });
}

bool CDecompress::NeedsNewPreparation(const PcmFormat& format) const {
  return format.Normalized() != m_PcmConvert.InputFormat() ||
         m_OutputFor(format) != m_PcmConvert.OutputFormat();
}

void CDecompress::GatherStretches() {
  for (size_t i = 0; i < m_Decoded.StretchCount(); ++i) {
    const auto [format, samples] = m_Decoded.GetStretch(i);
    if (samples.empty() || !format.IsValid()) continue;
    if (NeedsNewPreparation(format)) {
      // Drains what the old conversion holds before the formats change, which keeps the audio in
      // order.
      m_Gathered.Append(m_PcmConvert.Flush());
      m_PcmConvert.SetInputFormat(format);
      m_PcmConvert.SetOutputFormat(m_OutputFor(format));
      m_PcmConvert.Prepare();
    }
    m_Gathered.Append(m_PcmConvert.Convert(samples));
  }
}

DecoderInfo CDecompress::Info() const {
  if (!m_Decoder) return {.Format = {.BitsPerSample = 0}};
  DecoderInfo info = m_Decoder->Info();
  if (info.Tag == WaveTag::Unknown) info.Tag = m_Tag;
  if (info.Bitrate == 0) {
    const PcmFormat& pcm = info.Format;
    // Falls back to the rate of the PCM: 16 bits at 44100 Hz stereo give 1411200 bit/s. The double
    // keeps the product from overflowing an integer.
    info.Bitrate = static_cast<double>(pcm.BitsPerSample) * pcm.SampleRate * pcm.Channels;
  }
  return info;
}

}  // namespace tonvert
