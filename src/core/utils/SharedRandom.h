#pragma once
// The shared random generator of a code layer (Global::Srand, LaunchGlobal::Srand):
// seeded once from the system's entropy. Main thread, like its users.

#include <cstdint>
#include <limits>
#include <random>

namespace Client {

class SharedRandom {
 public:
  SharedRandom() : engine_(std::random_device{}()) {}
  explicit SharedRandom(uint32_t seed) : engine_(seed) {}

  // A non-negative integer below 2147483647.
  int32_t Next() {
    return std::uniform_int_distribution<int32_t>(0, std::numeric_limits<int32_t>::max() - 1)(engine_);
  }
  // min <= value < max; min when the range is empty.
  int32_t Next(int32_t min, int32_t max) {
    if (max <= min) return min;
    return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(min, int64_t(max) - 1)(engine_));
  }
  // A uniform draw in [0, 1).
  double NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

  void Seed(uint32_t seed) { engine_.seed(seed); }

 private:
  std::mt19937 engine_;
};

}  // namespace Client
