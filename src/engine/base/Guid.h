#pragma once
// Random (version 4) GUIDs and their texts.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct Guid {
  std::array<uint8_t, 16> bytes{};

  static Guid NewGuid();
  static Guid Empty() { return {}; }
  // "D": 8-4-4-4-12 lower-case hex digits; "N": 32 digits without hyphens.
  std::string ToString(char format = 'D') const;
  // Either form, any letter case; nullopt otherwise.
  static std::optional<Guid> Parse(const std::string& text);
  bool operator==(const Guid&) const = default;
};

}  // namespace engine
