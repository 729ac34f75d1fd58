#pragma once

#include <array>

#include "codecs/alac/alac_cookie.h"
#include "core/bit_reader.h"

namespace tonvert::APPLE_LOSSLESS {

// Finds the end of one packet. A packet states neither its size nor its start, so the only way is
// through every code in it. The walk stops where the input does, and goes on from there.
class PacketWalker {
 public:
  enum class Result { Incomplete, Invalid, Complete };

  explicit PacketWalker(const AlacCookie& cookie) : m_Cookie(cookie) {}

  // `input` starts with the packet, and holds at least what it did in the last call.
  Result Walk(ByteView input);

  // The packet's size, once it is complete.
  size_t BytesWalked() const { return (m_Position + 7) / 8; }

 private:
  // The adaptive Rice codes of one channel's prediction residuals.
  struct Residuals {
    uint32_t Left = 0;
    int EscapeBits = 0;
    uint32_t HistoryMultiplier = 0;
    uint32_t History = 0;
    bool FollowsZeroRun = false;

    // Passes one residual, and the run of zeros that may follow it.
    void SkipOne(MsbBitReader& bits, int riceLimit);
  };

  // One channel or a pair.
  struct Element {
    int Channels = 0;
    std::array<Residuals, 2> Coded{};
    size_t VerbatimBits = 0;  // between the header and the residuals
  };

  bool SkipResiduals(ByteView input, Residuals& residuals);
  bool ReadHeader(MsbBitReader& bits, Element& element) const;
  bool ReadPredictor(MsbBitReader& bits, Residuals& residuals) const;

  AlacCookie m_Cookie;
  size_t m_Position = 0;  // in bits
  int m_ChannelsSeen = 0;
  Element m_Element;
};

}  // namespace tonvert::APPLE_LOSSLESS
