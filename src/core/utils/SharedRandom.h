#pragma once
// The shared random generator of a code layer (Global::Srand, LaunchGlobal::Srand):
// seeded from the system's entropy on its first draw, unless a seed is given
// first. Nothing runs when the process starts: the generators are process-wide,
// and a run that draws nothing (or seeds them itself) pays neither the entropy
// read nor the generator's set-up. Main thread, like its users.

#include <cstdint>
#include <limits>
#include <optional>
#include <random>

namespace Client {

class SharedRandom {
 public:
  constexpr SharedRandom() = default;
  explicit SharedRandom(uint32_t seed) : engine_(std::in_place, seed) {}

  // A non-negative integer below 2147483647.
  int32_t Next() {
    return std::uniform_int_distribution<int32_t>(0, std::numeric_limits<int32_t>::max() - 1)(engine());
  }
  // min <= value < max; min when the range is empty.
  int32_t Next(int32_t min, int32_t max) {
    if (max <= min) return min;
    return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(min, int64_t(max) - 1)(engine()));
  }
  // A uniform draw in [0, 1).
  double NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine()); }

  void Seed(uint32_t seed) { engine_.emplace(seed); }

 private:
  std::mt19937& engine() {
    if (!engine_) engine_.emplace(std::random_device{}());
    return *engine_;
  }

  std::optional<std::mt19937> engine_;
};

}  // namespace Client
