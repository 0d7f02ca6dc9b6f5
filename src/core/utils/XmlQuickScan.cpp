/*
 * Reads plain XML in one forward pass and fills the document's element and attribute arrays with
 * views into its text. A stack of open elements checks that the tags match and links each new
 * element to its parent or to the sibling before it. Whatever the scan does not fully recognise
 * makes Read return false, which is no verdict on the text: XmlDocument::Parse then clears both
 * arrays and lets pugixml decide and word the error.
 */
#include "core/utils/XmlQuickScan.h"

#include <cstring>

namespace Client {
namespace {

// Byte classes; the text's terminating NUL stops every scan, so the scans need
// no bound of their own.
enum : uint8_t { kSpace = 1, kNameStart = 2, kName = 4, kValueStop = 8, kDoubleQuote = 16, kSingleQuote = 32 };

// Filled at compile time, so one lookup answers several questions about a byte. A letter holds
// kNameStart and kName (2 + 4 = 6) but '-' only kName (4), so "a-b" is a name and "-a" is not.
// Bytes above 127 have no class: they pass through values unchanged, but in a name they make the
// scan give up.
struct ByteClasses {
  uint8_t of[256] = {};
  constexpr ByteClasses() {
    for (const char c : {' ', '\t', '\n', '\r'}) of[static_cast<uint8_t>(c)] |= kSpace;
    for (int c = 0; c < 256; ++c) {
      const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
      if (start) of[c] |= kNameStart | kName;
      if ((c >= '0' && c <= '9') || c == '-' || c == '.') of[c] |= kName;
    }
    for (const char c : {'\0', '<', '&', '\t', '\n', '\r'}) of[static_cast<uint8_t>(c)] |= kValueStop;
    of[static_cast<uint8_t>('"')] |= kDoubleQuote;
    of[static_cast<uint8_t>('\'')] |= kSingleQuote;
  }
};
constexpr ByteClasses kClasses;

// True when the byte has at least one of the bits in cls. The cast matters where char is signed,
// as a byte above 127 would otherwise give a negative index.
inline bool Is(char c, uint8_t cls) { return (kClasses.of[static_cast<uint8_t>(c)] & cls) != 0; }
inline bool IsSpace(char c) { return Is(c, kSpace); }

inline const char* SkipSpace(const char* p) {
  while (Is(*p, kSpace)) ++p;
  return p;
}
// The end of the name starting at p (p itself when none starts there).
inline const char* NameEnd(const char* p) {
  if (!Is(*p, kNameStart)) return p;
  ++p;
  while (Is(*p, kName)) ++p;
  return p;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Reads the text of a leading declaration (between "<?xml" and "?>"): its
// encoding, when named, must be UTF-8 (the full parser converts others).
bool PlainDeclaration(std::string_view d) {
  if (d.find_first_of("<>") != std::string_view::npos) return false;
  const size_t at = d.find("encoding");
  if (at == std::string_view::npos) return true;
  // A second "encoding" leaves open which one counts, so the full parser decides.
  if (d.find("encoding", at + 1) != std::string_view::npos) return false;
  size_t i = at + 8;
  while (i < d.size() && IsSpace(d[i])) ++i;
  if (i >= d.size() || d[i] != '=') return false;
  ++i;
  while (i < d.size() && IsSpace(d[i])) ++i;
  if (i >= d.size() || (d[i] != '"' && d[i] != '\'')) return false;
  const char quote = d[i++];
  const size_t end = d.find(quote, i);
  return end != std::string_view::npos && EqualsNoCase(d.substr(i, end - i), "utf-8");
}

}  // namespace

bool XmlQuickScan::Read(XmlDocument& doc, int maxDepth) {
  const std::string& text = doc.text_;
  const char* const begin = text.data();
  const char* const end = begin + text.size();  // *end is the string's NUL
  // A NUL inside the text would stop the scans early and look like the end, so only the string's
  // own terminator may remain.
  if (std::memchr(begin, '\0', text.size())) return false;
  // Also turns away a text that begins with a byte order mark. Reading *begin needs no size check,
  // since even an empty string has its NUL.
  if (!(IsSpace(*begin) || *begin == '<')) return false;
  auto& nodes = doc.nodes_;
  auto& attrs = doc.attrs_;
  // The divisors only estimate how many entries the text holds; a wrong guess costs time or
  // memory, not correctness.
  nodes.reserve(text.size() / 64 + 1);
  attrs.reserve(text.size() / 24 + 1);

  const std::string_view all(begin, text.size());
  auto find = [&](const char* from, std::string_view what) -> const char* {
    const size_t at = all.find(what, static_cast<size_t>(from - begin));
    return at == std::string_view::npos ? nullptr : begin + at;
  };
  const char* p = begin;
  // The space after "<?xml" keeps names that merely begin so, such as "<?xml-stylesheet", from
  // passing as the declaration. Those reach the main loop, where '?' starts no name and the scan
  // gives up.
  if (all.size() > 5 && all.compare(0, 5, "<?xml") == 0 && IsSpace(all[5])) {
    const char* close = find(begin + 5, "?>");
    if (!close || !PlainDeclaration(std::string_view(begin + 5, static_cast<size_t>(close - begin - 5))))
      return false;
    p = close + 2;
  }

  // The open elements, each with its last child so far.
  struct Open {
    uint32_t node, lastChild;
  };
  std::vector<Open> open;
  open.reserve(8);
  bool rootDone = false;
  while (true) {
    p = SkipSpace(p);
    // A text without an element, or with one still open, ends here as false.
    if (p == end) return rootDone && open.empty();
    if (*p != '<') {
      if (open.empty()) return false;
      // Text between tags is skipped because the compact form has no place for it; outside the
      // root it is refused above.
      p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
      if (!p) return false;
      continue;
    }
    // Reading one byte past '<' stays within the string, as it is the NUL at worst.
    const char next = p[1];
    if (next == '!') {
      // Only comments, whose text starts with no '-' and holds no "--".
      if (p[2] != '-' || p[3] != '-') return false;
      const char* close = find(p + 4, "-->");
      if (!close) return false;
      const std::string_view body(p + 4, static_cast<size_t>(close - p - 4));
      if ((!body.empty() && (body.front() == '-' || body.back() == '-')) ||
          body.find("--") != std::string_view::npos)
        return false;
      p = close + 3;
      continue;
    }
    if (next == '/') {
      if (open.empty()) return false;
      const char* start = p + 2;
      p = NameEnd(start);
      const std::string_view tag(start, static_cast<size_t>(p - start));
      if (tag.empty() || tag != nodes[open.back().node].tag) return false;
      p = SkipSpace(p);
      if (*p != '>') return false;
      ++p;
      open.pop_back();
      if (open.empty()) rootDone = true;
      continue;
    }
    if (open.empty() && rootDone) return false;
    const char* start = p + 1;
    p = NameEnd(start);
    if (p == start) return false;
    // The new element's level is the number of open ones plus 1, so maxDepth 1 admits a root
    // without children. Self-closed elements count too.
    if (static_cast<int>(open.size()) + 1 > maxDepth) return false;
    const auto index = static_cast<uint32_t>(nodes.size());
    XmlDocument::Node node;
    node.tag = std::string_view(start, static_cast<size_t>(p - start));
    node.firstAttr = static_cast<uint32_t>(attrs.size());
    bool selfClosed = false;
    while (true) {
      // Remembers whether whitespace came before this point: an attribute needs it, so a="1"b="2"
      // is refused, while '>' and "/>" may follow directly.
      const bool spaced = IsSpace(*p);
      p = SkipSpace(p);
      if (*p == '>') {
        ++p;
        break;
      }
      if (*p == '/') {
        if (p[1] != '>') return false;
        p += 2;
        selfClosed = true;
        break;
      }
      if (!spaced) return false;
      const char* keyStart = p;
      p = NameEnd(p);
      if (p == keyStart) return false;
      const std::string_view key(keyStart, static_cast<size_t>(p - keyStart));
      p = SkipSpace(p);
      if (*p != '=') return false;
      p = SkipSpace(p + 1);
      uint8_t stop;
      // Only the quote that opened the value ends it, so "it's" is read whole.
      if (*p == '"') stop = kValueStop | kDoubleQuote;
      else if (*p == '\'') stop = kValueStop | kSingleQuote;
      else return false;
      const char* value = ++p;
      while (!Is(*p, stop)) ++p;
      // Stopped by anything but the closing quote: a reference, a tab or line
      // end (converted by the full parser), '<' or the end of the text.
      if (Is(*p, kValueStop)) return false;
      attrs.push_back({key, std::string_view(value, static_cast<size_t>(p - value))});
      ++p;
    }
    node.attrCount = static_cast<uint32_t>(attrs.size()) - node.firstAttr;
    nodes.push_back(node);
    if (!open.empty()) {
      Open& parent = open.back();
      // Links are indexes because push_back may move the nodes. In <a><b/><c/></a>, a is 0, b is 1
      // and becomes node 0's firstChild, and c is 2 and becomes node 1's nextSibling. The root
      // comes first, which XmlDocument::root relies on.
      if (parent.lastChild == XmlDocument::kNone) nodes[parent.node].firstChild = index;
      else nodes[parent.lastChild].nextSibling = index;
      parent.lastChild = index;
    }
    if (selfClosed) {
      // A root such as <a/> never enters the stack, so it is marked done here instead of at a
      // closing tag.
      if (open.empty()) rootDone = true;
    } else {
      open.push_back({index, XmlDocument::kNone});
    }
  }
}

}  // namespace Client
