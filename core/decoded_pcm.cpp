/*
 * Keeps stretches of different formats apart within one buffer.
 */
#include "core/decoded_pcm.h"

namespace tonvert {

DecodedPcm::Stretch DecodedPcm::GetStretch(size_t index) const {
  if (m_Lent) return *m_Lent;
  const Mark& mark = m_Marks[index];
  // Ends where the data ended, before the padding that StartStretch adds for the next stretch.
  const size_t end = index + 1 < m_Marks.size() ? m_Marks[index + 1].PreviousEnd : m_Buffer.Size();
  return {mark.Format, m_Buffer.View().subspan(mark.Begin, end - mark.Begin)};
}

void DecodedPcm::Clear() {
  m_Buffer.Clear();
  m_Marks.clear();
  m_Lent.reset();
}

void DecodedPcm::StartStretch(const PcmFormat& format) {
  const size_t previousEnd = m_Buffer.Size();
  // Pads to a multiple of 4: after 6 bytes, the unsigned negation gives 2 more.
  m_Buffer.Extend(-previousEnd % alignof(int32_t));
  m_Marks.push_back({format, previousEnd, m_Buffer.Size()});
}

}  // namespace tonvert
