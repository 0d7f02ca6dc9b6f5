#pragma once
// A checking walk over JSON text that builds no values: it tells where each
// member of an object lies (its key decoded, its value as a span of the text)
// and refuses text that is not JSON (strings checked as UTF-8 and for their
// escapes, nesting up to engine::kMaxJsonDepth). A reader keeps the text and
// parses only the values it comes to need.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Client::StandIn {

class JsonScan {
 public:
  explicit JsonScan(std::string_view text);

  // Walks the object that comes next: member(key, *this) for each member, with
  // the scan at the member's value, which member must pass over (Skip, or
  // Members for an object). The key is valid until the scan moves on. False when the
  // text there is not an object or member returns false.
  using Member = std::function<bool(std::string_view key, JsonScan& scan)>;
  bool Members(const Member& member);
  // Passes over the value that comes next, checking it.
  bool Skip();
  // The value that comes next, as a span of the text (checked, passed over).
  bool Take(std::string_view& value);
  // The next character that is not whitespace ('\0' at the end).
  char Peek();
  // True when only whitespace is left (up to the end or a NUL byte).
  bool AtEnd();

  // Why the text was refused, with the byte where it went wrong.
  const std::string& error() const { return error_; }

 private:
  bool Value();
  bool Object(const Member* member);  // null: each value passed over
  bool Array();
  bool String(std::string_view* decoded);
  bool Escape(std::string* out);
  bool Hex4(unsigned& code);
  bool Utf8();
  bool Number();
  bool Literal(std::string_view word);
  bool Fail(const char* what);

  const char* begin_;
  const char* p_;
  const char* end_;
  size_t depth_ = 0;
  std::string key_;  // a key with escapes, decoded
  std::string error_;
};

}  // namespace Client::StandIn
