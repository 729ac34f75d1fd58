/*
 * Picks the codec class by sample rate and returns it behind the common interface.
 */
#include "codecs/amr/amr.h"

#include "codecs/amr/amr_narrow_band.h"
#include "codecs/amr/amr_wide_band.h"
#include "core/format_error.h"

namespace tonvert {

std::unique_ptr<Decoder> MakeAmrDecoder(const WaveFormat& header) {
  // A mode outside the band's table is not refused here: at 8000 Hz, mode 7 reports 12200 bit/s
  // and mode 9 reports 0.
  const AmrParams params = {header.SampleRate(), header.ExtensionAt<uint16_t>(0)};
  if (params.SampleRate == AmrParams::NarrowBandRate) {
    return std::make_unique<AMRACELPNW_CODEC::CAmrAcelpNwDecoder>(params.NominalBitrate());
  }
  RequireFormat(params.SampleRate == AmrParams::WideBandRate);
  return std::make_unique<AMRACELPWB_CODEC::CAmrAcelpWbDecoder>(params.NominalBitrate());
}

std::unique_ptr<Encoder> MakeAmrEncoder(const AmrParams& params) {
  if (Validated(params).SampleRate == AmrParams::NarrowBandRate) {
    return std::make_unique<AMRACELPNW_CODEC::CAmrAcelpNwEncoder>(params);
  }
  // Only the wide band is left, since validation has refused other rates.
  return std::make_unique<AMRACELPWB_CODEC::CAmrAcelpWbEncoder>(params);
}

}  // namespace tonvert
