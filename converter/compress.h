#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "converter/encoder_settings.h"
#include "core/carry.h"
#include "core/encoder.h"

namespace tonvert {

// The encode pipeline: the stored settings, the encoder built from them, and the PCM that waits for
// a whole frame.
//
// Convert and Flush need a ready pipeline. The bytes that they return are valid until the next
// call, and may lie in the PCM. If they throw, the held PCM is lost, and more PCM starts a fresh
// stream.
class CCompress {
 public:
  struct Encoded {
    ByteView Bytes{};
    size_t Frames = 0;  // the sample frames that the encoder took
  };

  // Changes act from the next Init.
  EncoderSettings& Settings() { return m_Settings; }

  // Closes the running encoder and builds one of `type`. False if it refuses or memory runs out.
  bool Init(CodecType type);
  bool IsReady() const { return m_Ready; }

  // What the last Init was to build, and the settings as they are really coded.
  CodecType ActiveType() const { return m_ActiveType; }
  const EncoderSettings& ActiveSettings() const { return m_Ready ? m_Coded : m_Settings; }

  // The PCM that the last encoder that could be built takes.
  const PcmFormat& InputFormat() const { return m_InputFormat; }

  // The PCM that the encoder takes for audio in the `source` format. The first source since Init
  // may settle its speakers.
  const PcmFormat& InputFormatFor(const PcmFormat& source);

  // Encodes the held PCM and `pcm` as far as whole frames go.
  Encoded Convert(ByteView pcm);

  // Keeps PCM for the next Convert or Flush.
  void Hold(ByteView pcm) { m_Leftover.Append(pcm); }

  // Ends the stream: pads and encodes the held PCM, and drains the encoder. Without more PCM in
  // between, a second call adds nothing.
  ByteView Flush();

  // Reaches the last MP3 encoder until the next Init of MP3, whatever was set up in between.
  void WriteVbrHeader(const std::filesystem::path& file);

 private:
  enum class Stream { Open, Flushed, Finished };

  void Close();
  void StartStream();
  void SettleInputFormat();
  size_t Encode(ByteView pcm);

  template <class Work>
  auto WithOpenStream(Work work);

  EncoderSettings m_Settings;
  EncoderSettings m_Requested;  // as at Init: every stream until the next one starts from these
  EncoderSettings m_Coded;
  CodecType m_ActiveType = CodecType::None;
  bool m_Ready = false;

  std::unique_ptr<Encoder> m_Encoder;
  std::unique_ptr<Encoder> m_LastMp3Encoder;  // after Init of another type
  Stream m_Stream = Stream::Finished;
  PcmFormat m_InputFormat = CdFormat;
  std::optional<uint32_t> m_SourceMask;
  Carry m_Leftover;
  GrowBuffer m_Output;
};

}  // namespace tonvert
