/*
 * Allocates and opens what a libavcodec codec needs. Between the constructor and Open, the derived
 * class fills in the context's fields, as opening reads them.
 */
#include "codecs/avcodec/av_codec.h"

#include <new>

#include "codecs/avcodec/libav.h"
#include "core/format_error.h"

namespace tonvert {

AvCodec::AvCodec(const AVCodec* codec)
    : m_Context(Libav().avcodec_alloc_context3(codec)),
      m_Frame(Libav().av_frame_alloc()),
      m_Packet(Libav().av_packet_alloc()) {
  RequireFormat(codec != nullptr);
  // The members already own what was allocated, so a throw here leaks nothing.
  if (!m_Context || !m_Frame || !m_Packet) throw std::bad_alloc();
  m_Context->thread_count = 1;

  // The log's level and callback are the host's. This puts our messages beyond its finest level.
  m_Context->log_level_offset = AV_LOG_TRACE;
}

void AvCodec::Open(std::span<const AvOption> options) {
  for (const auto& [name, value] : options) {
    // The search through children reaches the codec's private options as well as the context's
    // own.
    RequireFormat(Libav().av_opt_set(Context(), name, value.c_str(), AV_OPT_SEARCH_CHILDREN) >= 0);
  }
  RequireFormat(CheckMemory(Libav().avcodec_open2(Context(), nullptr, nullptr)) >= 0);
}

// The library nulls the pointer it is given, which here is just the parameter.
void AvCodec::FreeContext(AVCodecContext* context) { Libav().avcodec_free_context(&context); }
void AvCodec::FreeFrame(AVFrame* frame) { Libav().av_frame_free(&frame); }
void AvCodec::FreePacket(AVPacket* packet) { Libav().av_packet_free(&packet); }

}  // namespace tonvert
