/*
 * Encodes interleaved 16-bit PCM as one Ogg Vorbis stream. The constructor readies the library
 * records in the order in which they depend on each other. After that each step scales its samples
 * into the analysis buffer, takes out the blocks that are complete, sends them through the bit
 * rate management and appends the finished Ogg pages to the output. The headers go out with the
 * first step, and Flush closes the stream with an empty one, so no audio may follow it.
 */
#include "codecs/vorbis/vorbis_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "codecs/vorbis/vorbis_channels.h"
#include "core/format_error.h"
#include "core/samples.h"

namespace tonvert {
namespace {

constexpr int SerialNumber = 55555;
constexpr size_t StepFrames = 1024;

// It follows the three headers and a packet that only primes the decoder, and it ends a page. From
// a stream whose audio is all on one page, FFmpeg cuts off too much.
constexpr int64_t FirstPacketWithSamples = 4;

constexpr int32_t LowestQuality = -100;
constexpr int32_t HighestQuality = 10000;
constexpr int32_t LowestLowPass = 2000;
constexpr double LowestImpulseBlockBias = -15;

// The library is not made for samples far beyond full scale, which a volume could give.
constexpr double LargestSample = 4;

// Returns the library's own code, or OV_EINVAL for a mode outside the enumeration.
int SetUpMode(vorbis_info& info, const VorbisEncoderParams& params) {
  const auto managed = [&](long maximum, long nominal, long minimum) {
    return vorbis_encode_setup_managed(&info, params.Channels, params.SampleRate, maximum, nominal,
                                       minimum);
  };
  // The setting is in thousandths and the library wants a fraction: 400 becomes 0.4, and anything
  // below -100 becomes -0.1.
  const auto quality =
      static_cast<float>(std::clamp(params.Quality, LowestQuality, HighestQuality));
  switch (params.Mode) {
    case VorbisMode::Quality:
      return vorbis_encode_setup_vbr(&info, params.Channels, params.SampleRate, quality / 1000);
    case VorbisMode::ConstantBitrate:
      // Three equal rates leave the bit rate management no room to vary.
      return managed(params.Bitrate, params.Bitrate, params.Bitrate);
    case VorbisMode::BitrateRange:
      // Without a nominal rate the library derives one from the bounds.
      return managed(params.MaxBitrate, -1, params.MinBitrate);
    case VorbisMode::NominalBitrate:
      // Zero as maximum and minimum sets no bounds, so only the average is steered.
      return managed(0, params.Bitrate, 0);
  }
  return OV_EINVAL;
}

// The requests have to stand between the two set-up calls: the first chooses the settings that
// they adjust, and the last makes them final. A refusal at any step fails the whole set-up.
void SetUp(vorbis_info& info, const VorbisEncoderParams& params) {
  const auto request = [&](int setting, double value) {
    RequireFormat(vorbis_encode_ctl(&info, setting, &value) == 0);
  };
  RequireFormat(SetUpMode(info, params) == 0);
  if (params.LowPassFrequency != 0) {
    // The sample rate is applied last and so wins. For a rate below 2000 Hz the bounds would
    // cross, which std::clamp does not allow.
    const int hertz = std::min(std::max(params.LowPassFrequency, LowestLowPass), params.SampleRate);
    // The library takes kilohertz: a request for 500 Hz is raised to 2000 and passed as 2.0.
    request(OV_ECTL_LOWPASS_SET, hertz / 1000.0);
  }
  if (params.ImpulseBlockBias != 0) {
    request(OV_ECTL_IBLOCK_SET, std::clamp(params.ImpulseBlockBias, LowestImpulseBlockBias, 0.0));
  }
  RequireFormat(vorbis_encode_setup_init(&info) == 0);
}

template <auto TakePage>
void WritePages(ogg_stream_state& stream, GrowBuffer& output) {
  // The page points into memory of the stream, so its header and body are appended before the next
  // call can reuse that memory. With ogg_stream_pageout the loop yields only pages that are due;
  // ogg_stream_flush forces out the rest.
  for (ogg_page page; TakePage(&stream, &page) != 0;) {
    output.Append({page.header, static_cast<size_t>(page.header_len)});
    output.Append({page.body, static_cast<size_t>(page.body_len)});
  }
}

}  // namespace

COggVorbisEncoder::COggVorbisEncoder(const VorbisEncoderParams& params)
    : m_Params(params), m_Format(Validated(VorbisPcmFormat(params.SampleRate, params.Channels))) {
  // A NaN would slip through the later clamps. An infinite volume would make one from a sample of
  // 0, while an infinite bias is simply clamped.
  RequireFormat(std::isfinite(params.Volume) && !std::isnan(params.ImpulseBlockBias));
  // The caller's mask gives way to the one of the Vorbis layout for this channel count.
  m_Params.ChannelMask = m_Format.ChannelMask;

  SetUp(m_Vorbis.Info, params);
  vorbis_comment_add_tag(&m_Vorbis.Comment, "ENCODER", "Dolvex");
  RequireFormat(vorbis_analysis_init(&m_Vorbis.Dsp, &m_Vorbis.Info) == 0);
  vorbis_block_init(&m_Vorbis.Dsp, &m_Vorbis.Block);
  if (ogg_stream_init(&m_Ogg, SerialNumber) != 0) throw std::bad_alloc();
}

size_t COggVorbisEncoder::Encode(ByteView pcm, GrowBuffer& output) {
  return ForEachBlock(pcm, StepFrames * m_Format.FrameBytes(),
                      [&](ByteView step) { EncodeStep(step, output); });
}

AfterFlush COggVorbisEncoder::Flush(ByteView rest, GrowBuffer& output) {
  // An empty rest must not be encoded here, since that would end the stream before the closing
  // step below does. If no audio ever came, the closing step still writes the headers.
  if (!rest.empty()) EncodeStep(rest, output);
  EncodeStep({}, output);
  return AfterFlush::StreamFinished;
}

// A step without samples ends the stream.
void COggVorbisEncoder::EncodeStep(ByteView pcm, GrowBuffer& output) {
  if (std::exchange(m_HeadersPending, false)) WriteHeaders(output);
  Analyze(AsSamples<int16_t>(pcm));
  while (vorbis_analysis_blockout(&m_Vorbis.Dsp, &m_Vorbis.Block) == 1) {
    vorbis_analysis(&m_Vorbis.Block, nullptr);
    vorbis_bitrate_addblock(&m_Vorbis.Block);
    // The bit rate management may hold a block back, so a block does not always give its packet at
    // once.
    for (ogg_packet packet; vorbis_bitrate_flushpacket(&m_Vorbis.Dsp, &packet) == 1;) {
      AddPacket(packet);
      // Packet numbers count the three headers as 0 to 2, so the first audio packet is 3 and this
      // one is 4.
      if (packet.packetno == FirstPacketWithSamples) WritePages<ogg_stream_flush>(m_Ogg, output);
      WritePages<ogg_stream_pageout>(m_Ogg, output);
    }
  }
}

void COggVorbisEncoder::WriteHeaders(GrowBuffer& output) {
  std::array<ogg_packet, 3> headers{};
  vorbis_analysis_headerout(&m_Vorbis.Dsp, &m_Vorbis.Comment, &headers[0], &headers[1],
                            &headers[2]);
  for (ogg_packet& header : headers) AddPacket(header);
  WritePages<ogg_stream_flush>(m_Ogg, output);  // the audio starts on a page of its own
}

void COggVorbisEncoder::Analyze(std::span<const int16_t> samples) {
  const int channels = m_Format.Channels;
  const int frames = static_cast<int>(samples.size()) / channels;
  // At a volume of 100 a sample of 16384 becomes 0.5, and at 200 it becomes 1.0.
  const double scale = m_Params.Volume / 100 / 32768;
  float* const* const planes = vorbis_analysis_buffer(&m_Vorbis.Dsp, frames);
  for (int channel = 0; channel < channels; ++channel) {
    float* const plane = planes[VorbisChannelOf(channels, channel)];
    for (int i = 0; i < frames; ++i) {
      const double sample = samples[i * channels + channel] * scale;
      plane[i] = static_cast<float>(std::clamp(sample, -LargestSample, LargestSample));
    }
  }
  // Zero frames is the library's signal for the end of the stream, which is how an empty step
  // closes it.
  vorbis_analysis_wrote(&m_Vorbis.Dsp, frames);
}

void COggVorbisEncoder::AddPacket(ogg_packet& packet) {
  if (ogg_stream_packetin(&m_Ogg, &packet) != 0) throw std::bad_alloc();
}

}  // namespace tonvert
