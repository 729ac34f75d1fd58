/*
 * Chooses and builds the adapter for a codec type, from a wave header for decoding and from the
 * matching member of the settings for encoding. Both switches name the same types, and every other
 * type goes on to the library adapters, so a type added here belongs in both unless it works in
 * one direction only. The caller owns the adapter that is returned.
 */
#include "converter/adapters.h"

#include "codecs/acm/acm_driver.h"
#include "codecs/adpcm/ima_adpcm.h"
#include "codecs/adpcm/ms_adpcm.h"
#include "codecs/adpcm/vox.h"
#include "codecs/g711/g711.h"
#include "codecs/lpcm/lpcm_convert.h"
#include "converter/format_tags.h"
#include "converter/library_adapters.h"
#include "converter/pcm_passthrough.h"
#include "core/format_error.h"
#include "musepack/decoder/mpc_decoder.h"
#include "musepack/encoder/mpc_encoder.h"

namespace tonvert {

std::unique_ptr<Decoder> MakeDecoder(CodecType type, const WaveFormat& header) {
  // Holds for all types, before any adapter sees the header. A rate of 0 passes, and is left to
  // the adapters.
  RequireFormat(header.nChannels <= MaxChannels && header.SampleRate() >= 0);
  switch (type) {
    case CodecType::Acm:
      // The same class serves both directions, so decoding has to be asked for.
      return std::make_unique<CAcmDriver>(header, CAcmDriver::Mode::Decode);
    case CodecType::Pcm:
      return std::make_unique<PcmPassthrough>(header.ToPcm());
    case CodecType::Alaw:
      return std::make_unique<CAlaw>(header.ToPcm16());
    case CodecType::Ulaw:
      return std::make_unique<CUlaw>(header.ToPcm16());
    case CodecType::Lpcm:
    case CodecType::PcmBigEndian:
      // Only the header reaches the parameters here, not the type; MakeEncoder passes the type
      // along instead.
      return std::make_unique<CLpcmConvert>(LpcmParams::FromHeader(header));
    case CodecType::Vox:
      return std::make_unique<CVox>(header.SampleRate());
    case CodecType::MsAdpcm:
      return std::make_unique<MSADPCM_CODEC::CMsAdpcm>(header);
    case CodecType::ImaAdpcm:
      return MakeImaAdpcmDecoder(header);
    case CodecType::Musepack:
      return std::make_unique<MPC_DECODER::CMpcDecoder>(KilobitsOf(header));
    default:
      return MakeLibraryDecoder(type, header);
  }
}

std::unique_ptr<Encoder> MakeEncoder(CodecType type, EncoderSettings& settings) {
  switch (type) {
    case CodecType::Acm:
      // Once the encoder is built, its own parameters are written back into the settings. If the
      // constructor throws, the settings stay as they were.
      return MakeAndSettle<CAcmDriver>(settings.Acm);
    case CodecType::Pcm:
      return std::make_unique<PcmPassthrough>(settings.Pcm.ToPcm());
    case CodecType::Alaw:
      return std::make_unique<CAlaw>(settings.Alaw);
    case CodecType::Ulaw:
      return std::make_unique<CUlaw>(settings.Ulaw);
    case CodecType::Lpcm:
    case CodecType::PcmBigEndian:
      return std::make_unique<CLpcmConvert>(LpcmParams{type, settings.Lpcm.Format});
    case CodecType::Vox:
      return std::make_unique<CVox>(settings.Vox.SampleRate);
    case CodecType::MsAdpcm:
      return std::make_unique<MSADPCM_CODEC::CMsAdpcm>(settings.MsAdpcm);
    case CodecType::ImaAdpcm:
      return MakeImaAdpcmEncoder(settings.ImaAdpcm);
    case CodecType::Musepack:
      return std::make_unique<MPC_ENCODER::CMpcEncoder>(settings.Mpc);
    default:
      // Gets the whole record, since the type decides which member applies.
      return MakeLibraryEncoder(type, settings);
  }
}

}  // namespace tonvert
