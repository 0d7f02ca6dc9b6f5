#pragma once
// The one UTF-8 encoder and decoder of the code base. Readers differ in what
// they make of a sequence that has UTF-8's shape but not its rules (an
// overlong form, a surrogate, a value above U+10FFFF): each says which rule it
// reads by. Anything that is not even of the shape (a stray continuation byte,
// a lead byte of five or more, a sequence cut short) is malformed under both.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

enum class Rule {
  // Well-formed UTF-8 only (RFC 3629).
  kStrict,
  // Any sequence of the right shape, taken at the value of its bits (up to U+1FFFFF).
  kLenient,
};

struct Decoded {
  char32_t cp;    // the code point; U+FFFD when malformed
  size_t length;  // the bytes read: the whole sequence, or 1 when malformed
  bool ok;        // false when malformed
};

// Decodes the sequence that starts at s[pos]; pos must be inside s.
Decoded DecodeAt(std::string_view s, size_t pos, Rule rule);

// Whether the whole text is well-formed UTF-8.
bool IsValid(std::string_view s);

// Appends the UTF-8 form of cp. Surrogates and values above U+10FFFF are
// written in the shape of their bits, the way a lenient read takes them, so a
// lenient decode and this encode give the bytes back unchanged up to U+1FFFFF.
void Append(std::string& out, char32_t cp);

}  // namespace engine::utf8
