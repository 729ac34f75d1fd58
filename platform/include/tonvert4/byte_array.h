// Chunks cross the COM boundary as one-dimensional SAFEARRAYs of bytes.
#pragma once

#include <tonvert4/com.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <new>
#include <span>
#include <utility>

namespace tonvert {

// Access to the bytes of someone else's array, which cannot be destroyed meanwhile.
class ArrayAccess {
 public:
  explicit ArrayAccess(SAFEARRAY* array) {
    const bool isBytes = array && array->cDims == 1 && array->cbElements == 1 &&
                         (array->pvData || array->rgsabound[0].cElements == 0);
    void* data = nullptr;
    if (!isBytes || FAILED(SafeArrayAccessData(array, &data))) return;
    m_Array = array;
    m_Bytes = {static_cast<uint8_t*>(data), array->rgsabound[0].cElements};
  }

  ArrayAccess(const ArrayAccess&) = delete;
  ArrayAccess& operator=(const ArrayAccess&) = delete;
  ~ArrayAccess() {
    if (m_Array) SafeArrayUnaccessData(m_Array);
  }

  // False, with no bytes, for null and for anything but one dimension of bytes.
  explicit operator bool() const { return m_Array != nullptr; }
  std::span<uint8_t> Bytes() const { return m_Bytes; }

 private:
  SAFEARRAY* m_Array = nullptr;
  std::span<uint8_t> m_Bytes;
};

// Owns an array of bytes, or none. What makes an array throws std::bad_alloc, also for a size that
// its signed bounds cannot hold.
class ByteArray {
 public:
  ByteArray() = default;

  // `size` zeros, from index 0.
  explicit ByteArray(uint64_t size) {
    if (size <= std::numeric_limits<LONG>::max()) {
      m_Array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(size));
    }
    if (!m_Array) throw std::bad_alloc();
  }

  // The pieces in a row, such as a header and its audio.
  static ByteArray Join(std::initializer_list<std::span<const uint8_t>> pieces) {
    uint64_t size = 0;
    for (const auto& piece : pieces) size += piece.size();
    ByteArray array(size);
    uint8_t* to = array.Bytes().data();
    for (const auto& piece : pieces) to = std::copy(piece.begin(), piece.end(), to);
    return array;
  }

  ByteArray(ByteArray&& other) noexcept : m_Array(other.Detach()) {}
  ByteArray& operator=(ByteArray&& other) noexcept {
    std::swap(m_Array, other.m_Array);
    return *this;
  }
  ~ByteArray() {
    if (m_Array) SafeArrayDestroy(m_Array);
  }

  SAFEARRAY* Get() const { return m_Array; }

  // Valid as long as the array is held here.
  std::span<uint8_t> Bytes() const { return ArrayAccess(m_Array).Bytes(); }

  // For an [in] argument that is passed by address.
  SAFEARRAY** Address() { return &m_Array; }

  // Destroys the array, and gives the address for an out-argument to fill.
  SAFEARRAY** Put() {
    *this = ByteArray();
    return &m_Array;
  }

  // Passes the array to the caller.
  [[nodiscard]] SAFEARRAY* Detach() { return std::exchange(m_Array, nullptr); }

 private:
  SAFEARRAY* m_Array = nullptr;
};

}  // namespace tonvert
