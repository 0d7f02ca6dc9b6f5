#pragma once
// The text form of a value as the client writes it into texts: texts as they
// are, integers in decimal, floating numbers in their shortest round-trip form,
// booleans as "True"/"False". An empty optional is a missing value.

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Client {

inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string ToText(bool b) { return b ? "True" : "False"; }
inline std::string ToText(char c) { return std::string(1, c); }

template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToText(T v) {
  return std::to_string(v);
}

template <std::floating_point T>
std::string ToText(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <class T>
  requires std::is_enum_v<T>
std::string ToText(T v) {
  return std::to_string(static_cast<std::underlying_type_t<T>>(v));
}

// A value that may be missing, as the formatting operations take it.
using TextArg = std::optional<std::string>;

template <class T>
TextArg ToTextArg(const T& v) {
  return ToText(v);
}
inline TextArg ToTextArg(const TextArg& v) { return v; }
inline TextArg ToTextArg(std::nullptr_t) { return std::nullopt; }
inline TextArg ToTextArg(const char* s) { return s ? TextArg(std::string(s)) : std::nullopt; }

}  // namespace Client
