// The functions of libavcodec and libavutil. Linking them would load about a hundred libraries into
// every host, whatever it converts, so they are looked up when a stream first needs them.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

namespace tonvert {

// A function of the loaded libraries. Throws FormatError when they or it are missing.
void* FindLibavSymbol(const char* name);

#define TONVERT_LIBAV_FUNCTION(name) \
  decltype(&::name) name = reinterpret_cast<decltype(&::name)>(FindLibavSymbol(#name))

struct LibavFunctions {
  TONVERT_LIBAV_FUNCTION(av_channel_layout_from_mask);
  TONVERT_LIBAV_FUNCTION(av_frame_alloc);
  TONVERT_LIBAV_FUNCTION(av_frame_free);
  TONVERT_LIBAV_FUNCTION(av_frame_get_buffer);
  TONVERT_LIBAV_FUNCTION(av_frame_make_writable);
  TONVERT_LIBAV_FUNCTION(av_mallocz);
  TONVERT_LIBAV_FUNCTION(av_opt_set);
  TONVERT_LIBAV_FUNCTION(av_packet_alloc);
  TONVERT_LIBAV_FUNCTION(av_packet_free);
  TONVERT_LIBAV_FUNCTION(avcodec_alloc_context3);
  TONVERT_LIBAV_FUNCTION(avcodec_find_decoder_by_name);
  TONVERT_LIBAV_FUNCTION(avcodec_find_encoder_by_name);
  TONVERT_LIBAV_FUNCTION(avcodec_flush_buffers);
  TONVERT_LIBAV_FUNCTION(avcodec_free_context);
  TONVERT_LIBAV_FUNCTION(avcodec_open2);
  TONVERT_LIBAV_FUNCTION(avcodec_receive_frame);
  TONVERT_LIBAV_FUNCTION(avcodec_receive_packet);
  TONVERT_LIBAV_FUNCTION(avcodec_send_frame);
  TONVERT_LIBAV_FUNCTION(avcodec_send_packet);
};

#undef TONVERT_LIBAV_FUNCTION

// Throws FormatError until the libraries could be loaded once.
const LibavFunctions& Libav();

// Passes on the result of a libav function, unless it means that memory ran out.
int CheckMemory(int result);

}  // namespace tonvert
