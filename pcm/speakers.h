#pragma once

#include <array>
#include <bit>

#include "core/channel_mask.h"

namespace tonvert::PCM_CODEC {

// A setting that belongs to a speaker, whichever channel that has in a layout.
template <class T>
class PerSpeaker {
 public:
  explicit PerSpeaker(T value = {}) { m_Values.fill(value); }

  T& operator[](Speaker speaker) { return m_Values[static_cast<size_t>(speaker)]; }
  const T& operator[](Speaker speaker) const { return m_Values[static_cast<size_t>(speaker)]; }

 private:
  std::array<T, MaxChannels> m_Values;
};

// Calls visit(speaker, channel) for each speaker of a layout.
template <std::invocable<Speaker, int> Visit>
void ForEachSpeaker(uint32_t mask, Visit visit) {
  int channel = 0;
  for (uint32_t rest = mask & AllSpeakers; rest != 0; rest &= rest - 1) {
    visit(static_cast<Speaker>(std::countr_zero(rest)), channel++);
  }
}

}  // namespace tonvert::PCM_CODEC
