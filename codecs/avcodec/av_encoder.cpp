/*
 * Feeds interleaved 16-bit PCM to a libavcodec encoder through one reusable frame with a plane for
 * each channel. The constructor sets the layout, rate and sample type, opens the codec, and only
 * then sizes the frame, since the codec settles its frame length while opening. After that each
 * block is split into planes and sent, and packets are pulled until none is ready.
 */
#include "codecs/avcodec/av_encoder.h"

#include "codecs/avcodec/libav.h"
#include "core/format_error.h"
#include "core/samples.h"

namespace tonvert {
namespace {

AVSampleFormat SampleFormatOf(AvSampleType type) {
  if (type == AvSampleType::Int16) return AV_SAMPLE_FMT_S16P;
  return type == AvSampleType::Int32 ? AV_SAMPLE_FMT_S32P : AV_SAMPLE_FMT_FLTP;
}

template <class T>
void Deinterleave(std::span<const int16_t> samples, T scale, AVFrame& frame) {
  const size_t channels = frame.ch_layout.nb_channels;
  const size_t length = frame.nb_samples;
  for (size_t channel = 0; channel < channels; ++channel) {
    T* const plane = reinterpret_cast<T*>(frame.extended_data[channel]);
    for (size_t i = 0; i < length; ++i) {
      plane[i] = static_cast<T>(samples[i * channels + channel] * scale);
    }
  }
}

}  // namespace

AvEncoder::AvEncoder(const char* codec, AvSampleType sampleType, const PcmFormat& format,
                     std::span<const AvOption> options)
    : AvCodec(Libav().avcodec_find_encoder_by_name(codec)),
      m_Format(Validated(format).Normalized()) {
  AVCodecContext& context = *Context();
  AVFrame& frame = *Frame();
  // The count check below refuses a mask that names more or fewer speakers than the format has
  // channels.
  const uint64_t mask = format.Channels == 1 ? AV_CH_LAYOUT_MONO : m_Format.ChannelMask;
  RequireFormat(Libav().av_channel_layout_from_mask(&context.ch_layout, mask) >= 0 &&
                context.ch_layout.nb_channels == format.Channels);
  context.sample_rate = format.SampleRate;
  context.sample_fmt = SampleFormatOf(sampleType);
  Open(options);

  frame.ch_layout = context.ch_layout;
  frame.format = context.sample_fmt;
  frame.nb_samples = context.frame_size;
  frame.pts = 0;
  RequireFormat(CheckMemory(Libav().av_frame_get_buffer(&frame, 0)) >= 0);
}

size_t AvEncoder::FrameLength() const { return Context()->frame_size; }

void AvEncoder::SendFrame(ByteView pcm) {
  AVFrame& frame = *Frame();
  // The encoder may still hold a reference to the planes sent before; shared ones are replaced
  // here, not overwritten.
  CheckMemory(Libav().av_frame_make_writable(&frame));
  frame.nb_samples = static_cast<int>(pcm.size() / m_Format.FrameBytes());

  const auto samples = AsSamples<int16_t>(pcm);
  if (frame.format == AV_SAMPLE_FMT_S16P) {
    Deinterleave<int16_t>(samples, 1, frame);
  } else if (frame.format == AV_SAMPLE_FMT_S32P) {
    // Moves the sample to the upper half: 1 becomes 65536, and -32768 the lowest 32-bit value.
    Deinterleave<int32_t>(samples, 1 << 16, frame);
  } else {
    Deinterleave<float>(samples, 1.0f / (1 << 15), frame);
  }
  CheckMemory(Libav().avcodec_send_frame(Context(), &frame));
  // Timestamps count sample frames: after two frames of 1024 the next starts at 2048.
  frame.pts += frame.nb_samples;
}

void AvEncoder::SendEnd() { CheckMemory(Libav().avcodec_send_frame(Context(), nullptr)); }

std::optional<ByteView> AvEncoder::ReceivePacket() {
  // A negative result here means that more input is needed or the stream has ended, and stops the
  // caller's loop.
  if (CheckMemory(Libav().avcodec_receive_packet(Context(), Packet())) < 0) return std::nullopt;
  return ByteView(Packet()->data, Packet()->size);
}

}  // namespace tonvert
