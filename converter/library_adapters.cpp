/*
 * Creates the codec objects that rest on third-party libraries, with one switch for decoders and
 * one for encoders. Decoders are set up from the fields of a chunk's header, encoders from the
 * stored settings, and the caller owns the object it gets. A type without a case ends in
 * FormatError. When TONVERT_WITH_LIBRARIES is off, the same three functions still exist, so
 * callers link in both builds, but the two makers throw for every type and the resampler factory
 * is null.
 */
#include "converter/library_adapters.h"

#include "core/format_error.h"

#if TONVERT_WITH_LIBRARIES

#include "codecs/aac/aac_decoder.h"
#include "codecs/aac/aac_encoder.h"
#include "codecs/ac3/ac3_decoder.h"
#include "codecs/ac3/ac3_encoder.h"
#include "codecs/alac/alac_decoder.h"
#include "codecs/alac/alac_encoder.h"
#include "codecs/amr/amr.h"
#include "codecs/dts/dts_decoder.h"
#include "codecs/flac/flac_decoder.h"
#include "codecs/flac/flac_encoder.h"
#include "codecs/g72x/g723_1.h"
#include "codecs/g72x/g729.h"
#include "codecs/g72x/g72x.h"
#include "codecs/gsm/gsm.h"
#include "codecs/mlp/mlp_decoder.h"
#include "codecs/mpeg/mp2_encoder.h"
#include "codecs/mpeg/mp3_encoder.h"
#include "codecs/mpeg/mpeg_decoder.h"
#include "codecs/qcelp/qcelp.h"
#include "codecs/qdm2/qdm2_decoder.h"
#include "codecs/vorbis/vorbis_decoder.h"
#include "codecs/vorbis/vorbis_encoder.h"
#include "codecs/wma/wma_decoder.h"
#include "converter/adapters.h"
#include "pcm/audio_resample.h"

namespace tonvert {

// Passes on the header fields that the codec's constructor takes. Some cases, such as Dts and Mlp,
// take none, so for them the header has no say beyond the choice of type.
std::unique_ptr<Decoder> MakeLibraryDecoder(CodecType type, const WaveFormat& header) {
  switch (type) {
    case CodecType::G721:
    case CodecType::G723:
    case CodecType::G726:
      // One class serves the three types, so the type goes along with the header to tell them
      // apart.
      return std::make_unique<CG72x>(G72xParams::FromHeader(type, header));
    case CodecType::G723_1:
      return std::make_unique<G723_1_CODEC::CG723_1>();
    case CodecType::G729:
      return std::make_unique<CG729>(header.SampleRate());
    case CodecType::Gsm:
      return std::make_unique<CGsm>(header.SampleRate());
    case CodecType::Amr:
      return MakeAmrDecoder(header);
    case CodecType::Qcelp:
      return std::make_unique<QCELP_CODEC::CQcelpCodec>(header.SampleRate());
    case CodecType::Mp2:
    case CodecType::Mp3:
      // Mp2 and Mp3 share a decoder and differ in the last expectation, 3 or 0.
      // InputNegotiation::TryDecoderAgain asks for Mp2 to get the 0, even if the stream was Mp3.
      return std::make_unique<MPEG_DECODER::CMpegDecoder>(
          MpegExpectations{header.SampleRate(), header.nChannels, type == CodecType::Mp3 ? 3 : 0});
    case CodecType::OggVorbis:
      // Gets nothing from the header, which fits InputNegotiation: it accepts any rate and channel
      // count until this decoder reports its own.
      return std::make_unique<COggVorbisDecoder>();
    case CodecType::Flac:
      return std::make_unique<FLAC::CFlacDecoder>(
          PcmFormat{header.SampleRate(), header.nChannels, header.wBitsPerSample});
    case CodecType::Dts:
      return std::make_unique<DTS_DECODER::CDtsDecoder>();
    case CodecType::Aac:
      // The channel count comes before the sample rate here, the reverse of the order in the MPEG
      // and FLAC cases.
      return std::make_unique<AAC_DECODER::CAACDecoder>(AAC_DECODER::AacDecoderParams{
          header.nChannels, header.SampleRate(), AacConfigOf(header)});
    case CodecType::Ac3:
      return std::make_unique<AC3_DECODER2::CAc3Decoder2>();
    case CodecType::AppleLossless:
      // The whole extension is handed over as it is, so it must hold just what AlacHeader in
      // output_header.cpp puts there: the cookie.
      return std::make_unique<APPLE_LOSSLESS::CAppleLosslessDecoder>(header.Extension());
    case CodecType::Mlp:
      return std::make_unique<MLP_DECODER::CMlpDecoder>();
    case CodecType::Qdm2:
      return std::make_unique<QDM2_DECODER::CQdm2Decoder>(header.Extension());
    case CodecType::Wma:
      return std::make_unique<WMA::CWmaDecoder>(WMA::WmaCodecParams::FromHeader(header));
    case CodecType::WmaPro:
      return std::make_unique<WMA::CWmaProDecoder>(WMA::WmaCodecParams::FromHeader(header));
    default:
      throw FormatError();
  }
}

// The settings come by non-const reference, so making an encoder may change them.
// BuildOutputHeader reads the same settings, and a header built before this call need not match
// them afterwards.
std::unique_ptr<Encoder> MakeLibraryEncoder(CodecType type, EncoderSettings& settings) {
  switch (type) {
    case CodecType::G721:
    case CodecType::G723:
    case CodecType::G726:
      return std::make_unique<CG72x>(settings.G72x(type));
    case CodecType::G729:
      return std::make_unique<CG729>(settings.G729.SampleRate);
    case CodecType::Gsm:
      return std::make_unique<CGsm>(settings.Gsm.SampleRate);
    case CodecType::Amr:
      return MakeAmrEncoder(settings.Amr);
    case CodecType::Mp2:
      return std::make_unique<CMp2Encoder>(settings.Mp2);
    case CodecType::Mp3:
      return MakeAndSettle<MP3_ENCODER::CMp3Encoder>(settings.Mp3);
    case CodecType::OggVorbis:
      return MakeAndSettle<COggVorbisEncoder>(settings.Vorbis);
    case CodecType::Flac:
      return std::make_unique<FLAC::CFlacEncoder>(settings.Flac);
    case CodecType::Aac:
      return MakeAndSettle<AAC_ENCODER::CAACEncoder>(settings.Aac);
    case CodecType::Ac3:
      return MakeAndSettle<AC3_ENCODER::CAc3Encoder>(settings.Ac3);
    case CodecType::AppleLossless:
      return MakeAndSettle<APPLE_LOSSLESS::CAppleLosslessEncoder>(settings.Alac);
    default:
      // Some types can be decoded but not encoded and end here: G723_1, Qcelp, Dts, Mlp, Qdm2, Wma
      // and WmaPro.
      throw FormatError();
  }
}

// Hands out the creating function itself; no resampler is made until someone calls it.
PCM_CODEC::ResamplerFactory HighQualityResamplerFactory() {
  return PCM_CODEC::CAudioResample::Create;
}

}  // namespace tonvert

#else

namespace tonvert {

// Throws the same error as a type without a case above, so callers need no separate path for this
// build.
std::unique_ptr<Decoder> MakeLibraryDecoder(CodecType, const WaveFormat&) { throw FormatError(); }
std::unique_ptr<Encoder> MakeLibraryEncoder(CodecType, EncoderSettings&) { throw FormatError(); }
// Callers must test for null before they call the factory.
PCM_CODEC::ResamplerFactory HighQualityResamplerFactory() { return nullptr; }

}  // namespace tonvert

#endif
