#pragma once
// A colour of four 8-bit channels.

#include <cstdint>

#include "engine/base/Math.h"

namespace Client {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  constexpr engine::Color ToColor() const { return engine::Color::FromBytes(r, g, b, a); }
};

}  // namespace Client
