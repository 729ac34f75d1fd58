/*
 * Encodes PCM to AAC with the library behind AvEncoder, and adds the headers itself. Settle first
 * checks and adjusts the parameters, and the library's format, its options and the headers all
 * derive from that settled copy, so m_Params has to be initialised before m_Encoder. Encode and
 * Flush then hand each coded frame to AppendFrame, which writes it raw or behind an ADTS header.
 * For 2.1 and quad a program config element names the speakers, both in DecoderSpecificInfo and in
 * each ADTS frame.
 */
#include "codecs/aac/aac_encoder.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/format_error.h"

namespace tonvert::AAC_ENCODER {
namespace {

AacConfig ConfigOf(const AacEncoderParams& params) {
  AacConfig config = AacConfig::For(params.ObjectType, params.SampleRate, params.Channels);
  // By its channel count alone, 2.1 would pass for configuration 3, which has a centre speaker and
  // no LFE.
  if (AacProgram::CanName(params.ChannelMask)) config.ChannelConfiguration = 0;
  return config;
}

// Three channels with the 2.1 mask keep it; with any other mask they become FL, FR and FC. A mask
// that does not match the number of channels is replaced, and the result is 0 where no layout
// exists.
uint32_t CodedMask(int32_t channels, uint32_t mask) {
  using enum Speaker;
  if (mask == MaskOf(FL, FR, SL, SR)) mask = MaskOf(FL, FR, BL, BR);
  const bool isKept = CountSpeakers(mask) == channels && AacProgram::CanName(mask);
  return isKept ? mask : AacChannelMaskOf(channels);
}

AacEncoderParams Settle(AacEncoderParams params) {
  using enum AacObjectType;
  RequireFormat(params.ObjectType == Main || params.ObjectType == Lc || params.ObjectType == Ltp);
  // This must come before CodedMask, which finds no layout for seven channels, and a mask of 0 is
  // refused below.
  if (params.Channels == 7) params.Channels = 8;
  params.ChannelMask = CodedMask(params.Channels, params.ChannelMask);
  RequireFormat(params.ChannelMask != 0 && params.Bitrate >= 0 &&
                std::ranges::count(AacSampleRates, params.SampleRate) != 0 &&
                params.MpegVersion <= AacMpegVersion::Mpeg2);

  // MPEG-2 has no long-term prediction.
  if (params.ObjectType == Ltp) params.MpegVersion = AacMpegVersion::Mpeg4;
  // ConfigOf goes by the mask and the object type, so both must be settled by now.
  const AacConfig config = ConfigOf(params);
  params.DecoderSpecificInfo = config.Bytes();
  if (config.ChannelConfiguration == 0) {
    std::ranges::copy(AacProgram(config, params.ChannelMask).ConfigBytes(),
                      std::back_inserter(params.DecoderSpecificInfo));
  }
  return params;
}

// The library's quality is a Lagrange multiplier.
int32_t LambdaOf(int32_t quantizerQuality) {
  constexpr int32_t NormalLambda = 120;
  // The default quality of 200 gives 240, and the limits give 12 and 600.
  return std::clamp(quantizerQuality, 10, 500) * NormalLambda / 100;
}

const char* ProfileOf(AacObjectType objectType) {
  if (objectType == AacObjectType::Main) return "aac_main";
  return objectType == AacObjectType::Ltp ? "aac_ltp" : "aac_low";
}

std::vector<AvOption> OptionsOf(const AacEncoderParams& params) {
  // A bandwidth of 0 or less becomes a cutoff of 0, the library's own choice, and a high one stops
  // at half the sample rate. Noise substitution (PNS) is left to MPEG-4, as MPEG-2 does not have
  // it.
  std::vector<AvOption> options = {
      {"flags", "+bitexact"},  // or the first frame carries the library's name
      {"profile", ProfileOf(params.ObjectType)},
      {"strict", "experimental"},  // as the library calls its long-term prediction
      {"cutoff", std::to_string(std::clamp(params.Bandwidth, 0, params.SampleRate / 2))},
      {"aac_tns", params.UseTns ? "1" : "0"},
      {"aac_is", "0"},  // the library aborts where its positions would change by too much
      {"aac_pns", params.MpegVersion == AacMpegVersion::Mpeg4 ? "1" : "0"}};
  if (params.Bitrate > 0) {
    options.push_back({"b", std::to_string(params.Bitrate) + "k"});
  } else {
    options.push_back({"flags", "+qscale"});
    options.push_back({"global_quality", std::to_string(LambdaOf(params.QuantizerQuality))});
  }
  return options;
}

}  // namespace

CAACEncoder::CAACEncoder(const AacEncoderParams& params)
    : m_Params(Settle(params)),
      m_Encoder("aac", AvSampleType::Float,
                {m_Params.SampleRate, m_Params.Channels, 16, m_Params.ChannelMask},
                OptionsOf(m_Params)) {}

size_t CAACEncoder::Encode(ByteView pcm, GrowBuffer& output) {
  return m_Encoder.Encode(pcm, [&](ByteView frame) { AppendFrame(frame, output); });
}

AfterFlush CAACEncoder::Flush(ByteView rest, GrowBuffer& output) {
  m_Encoder.Finish(rest, [&](ByteView frame) { AppendFrame(frame, output); });
  return AfterFlush::StreamFinished;
}

void CAACEncoder::AppendFrame(ByteView frame, GrowBuffer& output) const {
  if (m_Params.WriteAdts) {
    // With the programme in every frame, a decoder can start at any.
    const AacConfig config = ConfigOf(m_Params);
    const size_t programSize = config.ChannelConfiguration == 0 ? AacProgram::Size : 0;
    // The size in an ADTS header covers the whole frame, so that a decoder can step to the next:
    // 300 bytes of quad are announced as 7 + 7 + 300 = 314.
    const size_t size = AdtsHeader::Size + programSize + frame.size();
    output.Append(AdtsHeader{m_Params.MpegVersion, config, size}.Bytes());
    // The element must come directly behind the header. It ends on a whole byte, so the coded
    // frame can follow without being shifted.
    if (programSize != 0) output.Append(AacProgram(config, m_Params.ChannelMask).FrameBytes());
  }
  output.Append(frame);
}

}  // namespace tonvert::AAC_ENCODER
