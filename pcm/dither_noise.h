// The noise generators of the dither. Every one starts from the same seed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tonvert::PCM_CODEC::DITHERNG {

class RandomNumber {
 public:
  virtual ~RandomNumber() = default;
  virtual double Next() = 0;

 protected:
  // Evenly spread over [0, 1].
  double NextFraction();

 private:
  uint32_t m_State = 0xDEADBEEF;
};

// The sum of two evenly spread values, so its density too is a triangle over [-1, 1].
class UniformRandom final : public RandomNumber {
 public:
  double Next() override;
};

// A triangular density over [-1, 1].
class TriangleRandom final : public RandomNumber {
 public:
  double Next() override;
};

// A normal density with a variance of 1.
class GaussRandom : public RandomNumber {
 public:
  double Next() override;
};

// Gaussian noise through a high-pass, which leaves little of it where the ear is keen.
class ColoredRandom final : public GaussRandom {
 public:
  explicit ColoredRandom(int32_t sampleRate) { SetSampleRate(sampleRate); }

  double Next() override;

 private:
  static constexpr size_t Order = 6;
  struct HighPass;

  void SetSampleRate(int32_t sampleRate);

  const HighPass* m_HighPass = nullptr;
  std::array<double, Order> m_History{};  // newest first
};

}  // namespace tonvert::PCM_CODEC::DITHERNG
