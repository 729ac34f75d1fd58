// The build runs on any x86-64. Wider vector instructions are chosen here, once, at run time.
#pragma once

namespace tonvert {

inline bool HasAvx2() {
  static const bool hasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return hasAvx2;
}

template <auto Kernel, class... Args>
[[gnu::target("avx2"), gnu::flatten]] auto RunWithAvx2(Args... args) {
  return Kernel(args...);
}

// Calls Kernel(args...), compiled for the widest vectors that this processor has. Both versions
// come from the same plain loops and give the same results. The arguments are copied.
template <auto Kernel, class... Args>
auto RunVectorized(Args... args) {
  return HasAvx2() ? RunWithAvx2<Kernel>(args...) : Kernel(args...);
}

}  // namespace tonvert
