#pragma once

#include <span>
#include <string>

#include "core/c_handle.h"

struct AVCodec;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace tonvert {

// A setting as libavcodec spells it, such as {"b", "128k"} for the bit rate.
struct AvOption {
  const char* Name;
  std::string Value;
};

// What decoding and encoding share: a codec's context, which is silent and starts no threads, and
// the one frame and one packet that pass through it.
class AvCodec {
 protected:
  // Throws FormatError for a null `codec`: one that this build of the library lacks.
  explicit AvCodec(const AVCodec* codec);

  // Throws FormatError when the codec refuses the context's fields or an option.
  void Open(std::span<const AvOption> options = {});

  AVCodecContext* Context() const { return m_Context.get(); }
  AVFrame* Frame() const { return m_Frame.get(); }
  AVPacket* Packet() const { return m_Packet.get(); }

 private:
  static void FreeContext(AVCodecContext* context);
  static void FreeFrame(AVFrame* frame);
  static void FreePacket(AVPacket* packet);

  CHandle<AVCodecContext, FreeContext> m_Context;
  CHandle<AVFrame, FreeFrame> m_Frame;
  CHandle<AVPacket, FreePacket> m_Packet;
};

}  // namespace tonvert
