#pragma once

#include <tonvert4/formats.h>

#include "codecs/aac/aac_params.h"
#include "codecs/ac3/ac3_params.h"
#include "codecs/acm/acm_params.h"
#include "codecs/adpcm/ima_adpcm_params.h"
#include "codecs/adpcm/ms_adpcm_params.h"
#include "codecs/alac/alac_params.h"
#include "codecs/amr/amr_params.h"
#include "codecs/g72x/g72x_params.h"
#include "codecs/lpcm/lpcm_params.h"
#include "codecs/mpeg/mpeg_params.h"
#include "codecs/vorbis/vorbis_params.h"
#include "core/pcm_format.h"
#include "core/wave_format.h"
#include "musepack/mpc_params.h"

namespace tonvert {

// The settings of every encoder. They are stored unchecked, and each family keeps its own until
// they are set again; an encoder refuses what it cannot do when it is built.
struct EncoderSettings {
  static constexpr PcmFormat TelephoneFormat = {8000, 1};

  WaveFormat Pcm = WaveFormat::FromPcm(CdFormat);
  AcmParams Acm;  // its Format is the wave format that was stored last, of whatever family
  LpcmParams Lpcm;
  PcmFormat Alaw = {44100, 2};
  PcmFormat Ulaw = {44100, 2};
  MsAdpcmParams MsAdpcm;
  ImaAdpcmParams ImaAdpcm;
  PcmFormat Vox = TelephoneFormat;
  G72xParams G721 = {.Type = CodecType::G721, .BitsPerCode = 4};
  G72xParams G723 = {.Type = CodecType::G723};
  G72xParams G726 = {.Type = CodecType::G726};
  PcmFormat G729 = TelephoneFormat;
  PcmFormat Gsm = TelephoneFormat;
  AmrParams Amr;
  Mp2EncoderParams Mp2;
  Mp3EncoderParams Mp3;
  AacEncoderParams Aac;
  Ac3EncoderParams Ac3;
  VorbisEncoderParams Vorbis;
  MpcEncoderParams Mpc;
  PcmFormat Flac = {44100, 2, 16};
  AlacParams Alac;

  // Stores `format`, and returns TypeFromWaveFormat.
  CodecType SetWaveFormat(const WaveFormat& format);

  // Finds the encoder for the stored wave format, and copies the format into its settings. A format
  // that none of ours writes is left to the ACM bridge.
  CodecType TypeFromWaveFormat();

  // WAVE PCM also serves as the sample format of DVD LPCM and big-endian PCM.
  void SetPcmFormat(const PcmFormat& format);

  void SetMpcFormat(float quality);

  // The settings of G.721, G.723 or G.726.
  const G72xParams& G72x(CodecType type) const {
    return type == CodecType::G721 ? G721 : type == CodecType::G723 ? G723 : G726;
  }
};

// Hosts call 16-bit samples with 13 significant bits 13-bit samples.
constexpr int32_t StoredSampleSize(int32_t bits) { return bits == 13 ? 16 : bits; }

// The one format that SetFormatDSP stands for.
WaveFormat TrueSpeechFormat();

}  // namespace tonvert
