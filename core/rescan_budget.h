#pragma once

#include <algorithm>
#include <cstddef>

namespace tonvert {

// For a format whose frames can be long, and prove false only at their end. A good frame may start
// anywhere inside a false one, but input that is made of false starts must not be read over and
// over. So searching the same bytes again has a budget, which good frames earn back.
class RescanBudget {
 public:
  // How far to go on after `bytesRead` bytes proved not to be a frame. At least 1.
  size_t StepAfterFalseStart(size_t bytesRead) {
    if (bytesRead > m_Left) return bytesRead;
    m_Left -= bytesRead;
    return 1;
  }

  void Earn(size_t frameSize) { m_Left = std::min(m_Left + frameSize, Full); }

 private:
  static constexpr size_t Full = 8 << 20;

  size_t m_Left = Full;
};

}  // namespace tonvert
