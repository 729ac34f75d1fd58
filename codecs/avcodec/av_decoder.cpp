/*
 * Feeds packets to libavcodec and turns the frames that come back into interleaved integer PCM.
 * Decode and Drain share Send, which collects frames until the library has no more; AppendFrame
 * checks a frame's format and chooses the conversion for its sample type. m_Format starts from the
 * opened context and then follows the frames.
 */
#include "codecs/avcodec/av_decoder.h"

#include <algorithm>

#include "codecs/avcodec/libav.h"
#include "core/cpu.h"
#include "core/samples.h"

namespace tonvert {
namespace {

// A single channel is mono, not a centre speaker with the others missing.
uint32_t WaveMaskOf(const AVChannelLayout& layout) {
  // The union holds a mask only in native order, so the order is tested first.
  if (layout.order != AV_CHANNEL_ORDER_NATIVE || layout.nb_channels == 1) return 0;
  return layout.u.mask <= AllSpeakers ? static_cast<uint32_t>(layout.u.mask) : 0;
}

int DepthOf(const AVCodecContext& context) {
  if (context.sample_fmt != AV_SAMPLE_FMT_S32 && context.sample_fmt != AV_SAMPLE_FMT_S32P) {
    return 16;
  }
  // 20-bit audio thus goes into 24 bits, and a depth that the codec does not state keeps all 32.
  return context.bits_per_raw_sample > 0 && context.bits_per_raw_sample <= 24 ? 24 : 32;
}

PcmFormat FormatOf(const AVCodecContext& context) {
  return {context.sample_rate, context.ch_layout.nb_channels, DepthOf(context),
          WaveMaskOf(context.ch_layout)};
}

// Floats become 16 bits whatever `Bits` says, so this must only be used with 16, as AppendFrame
// does.
template <int Bits>
int32_t ToDepth(float sample) {
  return FloatTo16(sample);
}

// The library's integers are left-justified.
template <int Bits, std::integral T>
int32_t ToDepth(T sample) {
  // For 24 bits out of an int32_t this shifts by 32 - 24 = 8; for 16 out of an int16_t, by 0.
  return sample >> (sizeof(T) * 8 - Bits);
}

// With a `FixedPlanes` other than 0 the compiler knows the stride, and vectorises the loop.
template <class T, int Bits, size_t FixedPlanes>
void Interleave(std::span<uint8_t* const> planes, size_t length, uint8_t* __restrict to) {
  const size_t count = FixedPlanes != 0 ? FixedPlanes : planes.size();
  for (size_t i = 0; i < length; ++i) {
    for (size_t plane = 0; plane < count; ++plane) {
      const T sample = reinterpret_cast<const T*>(planes[plane])[i];
      // In 24-bit stereo, the right sample of frame 1 goes to byte (1 * 2 + 1) * 3 = 9.
      Sample<Bits>::Store(to + (i * count + plane) * Sample<Bits>::Bytes, ToDepth<Bits>(sample));
    }
  }
}

template <class T, int Bits>
void AppendSamples(const AVFrame& frame, bool planar, GrowBuffer& buffer) {
  const size_t samples = static_cast<size_t>(frame.nb_samples) * frame.ch_layout.nb_channels;
  const std::span<uint8_t* const> planes(frame.extended_data,
                                         planar ? frame.ch_layout.nb_channels : 1);
  // Packed samples are one plane that is already interleaved, so it is treated as one long
  // channel: 1024 stereo frames have a length of 2048 when packed, and 1024 when planar.
  const size_t length = samples / planes.size();
  uint8_t* const to = buffer.Extend(uint64_t{samples} * Sample<Bits>::Bytes).data();
  if (planes.size() == 1) return RunVectorized<Interleave<T, Bits, 1>>(planes, length, to);
  if (planes.size() == 2) return RunVectorized<Interleave<T, Bits, 2>>(planes, length, to);
  Interleave<T, Bits, 0>(planes, length, to);
}

}  // namespace

AvDecoder::AvDecoder(const AvDecoderParams& params)
    : AvCodec(Libav().avcodec_find_decoder_by_name(params.Codec)) {
  AVCodecContext& context = *Context();
  context.sample_rate = params.SampleRate;
  context.ch_layout.nb_channels = params.Channels;
  context.block_align = params.BlockAlign;
  context.bit_rate = params.Bitrate;
  if (!params.ExtraData.empty()) {
    const size_t paddedSize = params.ExtraData.size() + AV_INPUT_BUFFER_PADDING_SIZE;
    // The context frees this block itself, so it must come from the library's allocator. Its
    // zeroed tail is the padding that the library's readers may run into.
    context.extradata = static_cast<uint8_t*>(Allocated(Libav().av_mallocz(paddedSize)));
    context.extradata_size = static_cast<int>(params.ExtraData.size());
    std::ranges::copy(params.ExtraData, context.extradata);
  }
  Open(params.Options);
  // This serves callers that ask for the format before the first frame.
  m_Format = FormatOf(context);
}

bool AvDecoder::Decode(ByteView packet, DecodedPcm& pcm) {
  if (packet.empty()) return false;  // it would end the stream

  // The library makes its own padded copy of data that it does not own.
  Packet()->data = const_cast<uint8_t*>(packet.data());
  Packet()->size = static_cast<int>(packet.size());
  return Send(Packet(), pcm);
}

void AvDecoder::Drain(DecodedPcm& pcm) {
  Send(nullptr, pcm);
  // After the null packet the codec takes no more input until it is flushed.
  Libav().avcodec_flush_buffers(Context());
}

int64_t AvDecoder::Bitrate() const { return Context()->bit_rate; }

bool AvDecoder::Send(const AVPacket* packet, DecodedPcm& pcm) {
  int result = Libav().avcodec_send_packet(Context(), packet);
  bool usable = true;
  while (result >= 0) {
    result = Libav().avcodec_receive_frame(Context(), Frame());
    // A refused frame does not end the loop, as the frames behind it must still be taken out
    // before the next packet.
    if (result >= 0) usable &= AppendFrame(pcm);
  }
  // EAGAIN is the good end: the packet is used up and the codec wants another. Draining ends with
  // another code, so Drain ignores the result.
  return CheckMemory(result) == AVERROR(EAGAIN) && usable;
}

bool AvDecoder::AppendFrame(DecodedPcm& pcm) {
  const AVFrame& frame = *Frame();
  // Named speakers replace the library's mask, so they have to be set before the packet is
  // decoded.
  const PcmFormat format = {frame.sample_rate, frame.ch_layout.nb_channels, DepthOf(*Context()),
                            m_NamedSpeakers != 0 ? m_NamedSpeakers : WaveMaskOf(frame.ch_layout)};
  if (!format.IsValid()) return false;
  m_Format = format;

  GrowBuffer& buffer = pcm.BufferFor(format);
  const int type = frame.format;
  if (type == AV_SAMPLE_FMT_FLT || type == AV_SAMPLE_FMT_FLTP) {
    AppendSamples<float, 16>(frame, type == AV_SAMPLE_FMT_FLTP, buffer);
  } else if (type == AV_SAMPLE_FMT_S16 || type == AV_SAMPLE_FMT_S16P) {
    AppendSamples<int16_t, 16>(frame, type == AV_SAMPLE_FMT_S16P, buffer);
  } else if (format.BitsPerSample == 24) {
    AppendSamples<int32_t, 24>(frame, type == AV_SAMPLE_FMT_S32P, buffer);
  } else if (format.BitsPerSample == 32) {
    AppendSamples<int32_t, 32>(frame, type == AV_SAMPLE_FMT_S32P, buffer);
  } else {
    // DepthOf gives 24 or 32 only for the 32-bit integer types, so other types, such as double,
    // end here.
    return false;
  }
  return true;
}

}  // namespace tonvert
