/*
 * Walks the codebooks of a set-up header bit by bit without building them, and adds up entries
 * times dimensions. Nothing states the length of a book, so the walk has to consume the very bits
 * that each one takes, or the next would be read from the wrong place. Code lengths and lookup
 * values are therefore skipped in the layout that their flags call for. The answer is no once the
 * sum passes the limit, or when the header ends before its books do.
 */
#include "codecs/vorbis/codebook_budget.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace tonvert {
namespace {

// In entries times dimensions, over all books. Real streams stay far below this.
constexpr int64_t Budget = 1 << 22;

constexpr int PacketTypeAndNameBits = 7 * 8;

class BitReader {
 public:
  explicit BitReader(ByteView bytes) {
    oggpack_readinit(&m_Bits, const_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  }

  // Beyond the end, bits read as 0.
  int Read(int bits) { return static_cast<int>(std::max(oggpack_read(&m_Bits, bits), 0L)); }
  void Skip(int bits) { oggpack_adv(&m_Bits, bits); }
  bool IsPastEnd() { return oggpack_look(&m_Bits, 0) < 0; }

 private:
  oggpack_buffer m_Bits;
};

void SkipCodeLengths(BitReader& bits, int entries) {
  constexpr int LengthBits = 5;
  const bool isOrdered = bits.Read(1);
  if (isOrdered) {
    bits.Skip(LengthBits);
    for (int left = entries; left > 0 && !bits.IsPastEnd();) {
      // Each run of equal lengths states its count in just enough bits for the entries left: with
      // 8 left, 4 bits. A count of 0 makes no headway, so only the end of the data stops a row of
      // them.
      left -= bits.Read(static_cast<int>(std::bit_width(static_cast<unsigned>(left))));
    }
    return;
  }
  const bool isSparse = bits.Read(1);
  for (int entry = 0; entry < entries && !bits.IsPastEnd(); ++entry) {
    // In a sparse book a flag precedes each entry, and only a used entry has a length after it.
    if (!isSparse || bits.Read(1)) bits.Skip(LengthBits);
  }
}

// The largest whole number whose power of `dimensions` is at most `entries`.
int LatticeSize(int entries, int dimensions) {
  const auto nearest = static_cast<int>(std::lround(std::pow(entries, 1.0 / dimensions)));
  // Rounding may land one too high: 8 entries in 2 dimensions give 2.83, so 3, but 9 is above 8.5
  // and the result is 2. The half absorbs the floating-point error of an exact power.
  return std::pow(nearest, dimensions) > entries + 0.5 ? nearest - 1 : nearest;
}

void SkipValues(BitReader& bits, int entries, int dimensions) {
  const int lookupType = bits.Read(4);
  if (lookupType == 0) return;
  bits.Skip(2 * 32);  // minimum and step
  const int valueBits = bits.Read(4) + 1;
  bits.Skip(1);  // sequence flag
  // Without dimensions there are no values, and the root in LatticeSize would divide by zero.
  if (dimensions == 0) return;
  bits.Skip(valueBits *
            (lookupType == 1 ? LatticeSize(entries, dimensions) : entries * dimensions));
}

}  // namespace

bool FitsCodebookBudget(ByteView setupHeader) {
  BitReader bits(setupHeader);
  bits.Skip(PacketTypeAndNameBits);
  int64_t size = 0;
  for (int books = bits.Read(8) + 1; books > 0; --books) {
    bits.Skip(24);  // sync pattern
    const int dimensions = bits.Read(16);
    const int entries = bits.Read(24);
    size += int64_t{entries} * std::max(dimensions, 1);
    // Must come before the skips: it keeps entries times dimensions, and that times 16 bits,
    // within an int.
    if (size > Budget) return false;
    SkipCodeLengths(bits, entries);
    SkipValues(bits, entries, dimensions);
  }
  return !bits.IsPastEnd();
}

}  // namespace tonvert
