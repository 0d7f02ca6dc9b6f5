#pragma once
// 32-bit integer arithmetic of programs: results wrap around in two's
// complement, as the child's numbers always have.

#include <cstdint>
#include <limits>
#include <optional>

namespace Client::Game::Code {

enum class OperatorType : int32_t {
  ADD = 1,
  SUB = 2,
  MUL = 3,
  DIV = 4,
};

namespace IntMath {

constexpr int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t Sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t Mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Rounded toward zero; INT_MIN / -1 wraps to INT_MIN. Division by zero has no
// result (nullopt): each caller decides what that means.
constexpr std::optional<int32_t> Div(int32_t a, int32_t b) {
  if (b == 0) return std::nullopt;
  if (b == -1) return Sub(0, a);
  return a / b;
}

// The operator applied to a and b; nullopt for division by zero and for an
// operator value outside the enumeration.
constexpr std::optional<int32_t> Apply(OperatorType op, int32_t a, int32_t b) {
  switch (op) {
    case OperatorType::ADD: return Add(a, b);
    case OperatorType::SUB: return Sub(a, b);
    case OperatorType::MUL: return Mul(a, b);
    case OperatorType::DIV: return Div(a, b);
  }
  return std::nullopt;
}

}  // namespace IntMath
}  // namespace Client::Game::Code
