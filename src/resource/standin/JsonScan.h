#pragma once
// A checking walk over JSON text that builds no values: it tells where each
// member of an object lies (its key decoded, its value as a span of the text)
// and refuses text that is not JSON (strings checked as UTF-8 and for their
// escapes, nesting up to engine::kMaxJsonDepth). A reader keeps the text and
// parses only the values it comes to need.
//
// One forward scan: the reader pulls an object's members (Enter, then Next
// until it is false) and passes over or takes each value it does not step
// into. Nothing is allocated but for a key with escapes (decoded into one
// buffer) and the error.
//
//   JsonScan scan(text);
//   if (!scan.Enter()) ...;
//   for (std::string_view key; scan.Next(key);)
//     if (!scan.Skip()) break;
//   if (scan.failed()) ... scan.error() ...;

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Client::StandIn {

class JsonScan {
 public:
  // The text must outlive the scan; the string's own terminating NUL ends
  // every inner loop.
  explicit JsonScan(const std::string& text);
  explicit JsonScan(std::string&&) = delete;

  // Steps into the object that comes next; false (failed) when the text there
  // is not an object or nests too deep.
  bool Enter();
  // The next member of the object stepped into last: its key, decoded (valid
  // until the next key is read), with the scan at its value, which the caller
  // passes over (Skip, Take, or Enter and Next until false). False past the
  // object's closing brace, and when the text is bad (failed()).
  bool Next(std::string_view& key);
  // Passes over the value that comes next, checking it.
  bool Skip();
  // The value that comes next, as a span of the text (checked, passed over).
  bool Take(std::string_view& value);
  // The next character that is not whitespace ('\0' at the end).
  char Peek();
  // True when only whitespace is left (up to the end or a NUL byte).
  bool AtEnd();

  bool failed() const { return !error_.empty(); }
  // Why the text was refused, with the byte where it went wrong.
  const std::string& error() const { return error_; }

 private:
  // Each returns where the scan goes on, or null (with error_ set).
  const char* Value(const char* p);
  const char* MemberKey(const char* p);  // at a key's quote: past the key and its ':'
  const char* String(const char* p, std::string_view* decoded);
  const char* SkipString(const char* p);
  const char* Escape(const char* p, std::string* out);
  const char* Hex4(const char* p, unsigned& code);
  const char* Utf8(const char* p);
  const char* Number(const char* p);
  const char* Literal(const char* p, std::string_view word);
  std::nullptr_t Fail(const char* at, const char* what);

  void Push(bool object);
  bool TopIsObject() const { return (kinds_[(depth_ - 1) >> 6] >> ((depth_ - 1) & 63)) & 1u; }

  const char* begin_;
  const char* p_;
  const char* end_;  // *end_ is the string's NUL
  size_t depth_ = 0;
  bool first_ = false;                       // right after Enter: a '}' or the first key comes next
  std::array<uint64_t, 8> kinds_{};          // per open level: 1 an object, 0 an array (512 levels)
  std::string key_;                          // a key with escapes, decoded
  std::string error_;
};

}  // namespace Client::StandIn
