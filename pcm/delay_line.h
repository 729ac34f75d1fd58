#pragma once

#include <algorithm>
#include <vector>

namespace tonvert::PCM_CODEC {

// A ring of values that starts silent. It takes memory only as values pass through it.
template <class T>
class DelayLine {
 public:
  // Ten seconds at 768 kHz. A longer line, which only an absurd rate asks for, is cut to this.
  static constexpr double MaxLength = 7'680'000;

  // `length` is truncated, and must not be negative.
  void Reset(double length) {
    m_Length = static_cast<size_t>(std::min(length, MaxLength));
    m_Position = 0;
    m_Values.clear();
  }

  size_t Length() const { return m_Length; }

  // The value that was stored Length() calls ago, for the caller to replace. Needs a length.
  T& Next() {
    if (m_Position == m_Length) m_Position = 0;
    if (m_Position == m_Values.size()) m_Values.emplace_back();
    return m_Values[m_Position++];
  }

 private:
  std::vector<T> m_Values;
  size_t m_Length = 0;
  size_t m_Position = 0;
};

}  // namespace tonvert::PCM_CODEC
