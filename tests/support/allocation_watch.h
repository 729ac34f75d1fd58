// Counts the allocations of our own code, and makes chosen ones fail. Linking this replaces
// operator new for the whole program, modules included, and stands before the platform's arrays
// and strings. What the third-party libraries take with malloc is not seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace tonvert::test {

struct AllocationWatch {
  static constexpr size_t Never = std::numeric_limits<size_t>::max();

  bool IsArmed = false;    // the next three apply only while this is set
  size_t Count = 0;        // of the requests so far
  size_t FailAt = Never;   // the request with this number fails
  size_t MaxSize = Never;  // so does any for more bytes

  int64_t LiveBytes = 0;  // from operator new
  int64_t PeakBytes = 0;

  // The calling thread's.
  static AllocationWatch& Get();

  template <class Call>
  static auto During(Call call) {
    Get().IsArmed = true;
    const auto result = call();
    Get().IsArmed = false;
    return result;
  }
};

}  // namespace tonvert::test
