/*
 * Parses a packet bit by bit, without rebuilding its samples, to learn where it ends. Walk passes
 * the residuals of the current element, then reads the next header, until the cookie's channels
 * are all seen and the end tag follows. The position, the element and the channel count move only
 * past what was read within the input, so a later call with more input resumes at the first
 * unfinished code or header.
 */
#include "codecs/alac/packet_walker.h"

#include <algorithm>
#include <bit>

namespace tonvert::APPLE_LOSSLESS {
namespace {

enum class ElementType { Single = 0, Pair = 1, Lfe = 3, End = 7 };

constexpr int HistoryShift = 9;
constexpr uint32_t MaxHistory = 0xFFFF;
constexpr uint32_t ZeroRunHistory = 128;  // below it, a run length follows each residual
constexpr int ZeroRunEscapeBits = 16;

int Log2(uint32_t value) { return 31 - std::countl_zero(value | 1); }

// A quotient in unary and a remainder modulo 2^k - 1, or an escape and the plain value.
uint32_t ReadRiceCode(MsbBitReader& bits, int k, int escapeBits) {
  constexpr int Escape = 9;
  const int quotient = std::countl_one(bits.Peek(32));
  if (quotient >= Escape) {
    bits.Skip(Escape);
    return bits.Read(escapeBits);
  }
  bits.Skip(quotient + 1);
  const uint32_t remainder = bits.Peek(k);
  // A field of 0 or 1 means remainder 0 and takes one bit less; its last bit belongs to the next
  // code. With k = 3, the bits 110 101 give 2 * 7 + 5 - 1 = 18.
  bits.Skip(remainder > 1 ? k : k - 1);
  return quotient * ((1u << k) - 1) + std::max(remainder, 1u) - 1;
}

}  // namespace

void PacketWalker::Residuals::SkipOne(MsbBitReader& bits, int riceLimit) {
  const int k = std::min(Log2((History >> HistoryShift) + 3), riceLimit);
  // A zero behind a run would have been part of the run, so the code there holds the value less
  // one.
  const uint32_t value = ReadRiceCode(bits, k, EscapeBits) + (FollowsZeroRun ? 1 : 0);
  // A decaying average, which settles near 512 times the usual value; the shift by 9 above undoes
  // that. With a multiplier of 40, a history of 1024 and a value of 10, it grows by 400 - 80.
  History += value * HistoryMultiplier - (History * HistoryMultiplier >> HistoryShift);
  if (value > MaxHistory) History = MaxHistory;
  --Left;

  FollowsZeroRun = History < ZeroRunHistory && Left > 0;
  if (!FollowsZeroRun) return;
  // The smaller the history, the longer the expected run: 0 gives 7 - 0 + 0 = 7, while 100 gives 7
  // - 6 + 1 = 2.
  const int runK = std::min(7 - Log2(History) + static_cast<int>((History + 16) >> 6), riceLimit);
  // Left is unsigned, so a run longer than the rest of the channel must not wrap it.
  Left -= std::min(ReadRiceCode(bits, runK, ZeroRunEscapeBits), Left);
  History = 0;
}

PacketWalker::Result PacketWalker::Walk(ByteView input) {
  while (SkipResiduals(input, m_Element.Coded[0]) && SkipResiduals(input, m_Element.Coded[1])) {
    MsbBitReader bits(input, m_Position);
    Element element;
    const bool isEnd = m_ChannelsSeen == m_Cookie.Channels;
    const bool valid = isEnd ? static_cast<ElementType>(bits.Read(3)) == ElementType::End
                             : ReadHeader(bits, element);
    // This comes before the verdict, as a header that is cut short may look invalid.
    if (bits.Overrun()) break;
    if (!valid) return Result::Invalid;

    // This may lie beyond the input. The next read then overruns, and the walk waits there for
    // more.
    m_Position = bits.Position() + element.VerbatimBits;
    if (isEnd) return Result::Complete;
    m_ChannelsSeen += element.Channels;
    m_Element = element;
  }
  return Result::Incomplete;
}

// Keeps only the steps that ended within the input.
bool PacketWalker::SkipResiduals(ByteView input, Residuals& residuals) {
  MsbBitReader bits(input, m_Position);
  // The residuals and the position must advance together; the early return skips the assignment to
  // `residuals` just as it skips the one to m_Position.
  for (Residuals next = residuals; next.Left > 0; residuals = next) {
    next.SkipOne(bits, m_Cookie.RiceLimit);
    if (bits.Overrun()) return false;
    m_Position = bits.Position();
  }
  return true;
}

bool PacketWalker::ReadHeader(MsbBitReader& bits, Element& element) const {
  const auto type = static_cast<ElementType>(bits.Read(3));
  bits.Skip(4);  // the instance
  if (bits.Read(12) != 0) return false;
  if (type != ElementType::Single && type != ElementType::Pair && type != ElementType::Lfe) {
    return false;
  }
  element.Channels = type == ElementType::Pair ? 2 : 1;

  const bool isShort = bits.ReadFlag();
  const int lowBits = static_cast<int>(bits.Read(2)) * 8;  // of each sample, stored verbatim
  const bool isVerbatim = bits.ReadFlag();
  const uint32_t length = isShort ? bits.Read(32) : m_Cookie.FrameLength;
  if (length == 0 || length > m_Cookie.FrameLength) return false;
  if (m_ChannelsSeen + element.Channels > m_Cookie.Channels) return false;
  element.VerbatimBits =
      length * element.Channels * (isVerbatim ? m_Cookie.BitsPerSample : lowBits);
  if (isVerbatim) return true;

  // A pair gets one bit more, for the difference of two channels: 16-bit stereo without low bits
  // has 16 - 0 + 2 - 1 = 17.
  const int escapeBits = m_Cookie.BitsPerSample - lowBits + element.Channels - 1;
  if (escapeBits < 1 || escapeBits > 32) return false;
  bits.Skip(16);  // how a pair is mixed
  for (Residuals& residuals : std::span(element.Coded).first(element.Channels)) {
    residuals = {.Left = length, .EscapeBits = escapeBits, .History = m_Cookie.RiceInitialHistory};
    if (!ReadPredictor(bits, residuals)) return false;
  }
  return true;
}

bool PacketWalker::ReadPredictor(MsbBitReader& bits, Residuals& residuals) const {
  bits.Skip(4);  // the mode
  const uint32_t coefficientShift = bits.Read(4);
  residuals.HistoryMultiplier = bits.Read(3) * m_Cookie.RiceHistoryMultiplier / 4;
  const uint32_t order = bits.Read(5);
  bits.Skip(order * 16);
  return coefficientShift != 0;
}

}  // namespace tonvert::APPLE_LOSSLESS
