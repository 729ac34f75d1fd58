#include "pcm/pcm_convert.h"

namespace tonvert::PCM_CODEC {

void CPcmConvert::Prepare() {}

ByteView CPcmConvert::Convert(ByteView input) { return m_Input == m_Output ? input : ByteView{}; }

ByteView CPcmConvert::Flush() { return {}; }

}  // namespace tonvert::PCM_CODEC
