/*
 * The growing and shifting half of the buffer: Extend calls Grow only when the spare capacity is
 * too small.
 */
#include "core/grow_buffer.h"

#include <algorithm>
#include <new>

#include "core/large_pages.h"

namespace tonvert {
namespace {

constexpr uint64_t Slack = 1024;

}  // namespace

void GrowBuffer::Append(ByteView bytes) { std::ranges::copy(bytes, Extend(bytes.size()).data()); }

void GrowBuffer::DropFront(size_t count) {
  if (count == 0) return;
  m_Size -= count;
  // The two ranges can overlap, which memcpy does not allow.
  std::memmove(m_Data.get(), m_Data.get() + count, m_Size);
}

void GrowBuffer::Grow(uint64_t count, size_t valueSize) {
  // Dividing the room left, not multiplying the count, keeps a huge count from overflowing.
  if (count > (MaxSize - m_Size) / valueSize) throw std::bad_alloc();

  // Half as much again keeps appending linear, and lets chunks vary without another allocation.
  const uint64_t needed = m_Size + count * valueSize;
  // An empty buffer asked for 1000 bytes gets 1000 * 3 / 2 + 1024 = 2524.
  const auto capacity = static_cast<size_t>(std::min<uint64_t>(needed * 3 / 2 + Slack, MaxSize));
  auto data = std::make_unique_for_overwrite<uint8_t[]>(capacity);
  PreferLargePages(data.get(), capacity);
  std::ranges::copy(View(), data.get());
  m_Data = std::move(data);
  m_Capacity = capacity;
}

}  // namespace tonvert
