#include <string>
#include <vector>

#include "engine/anim/Tweens.h"

namespace engine::typing {
namespace {

// Length in bytes of the UTF-8 sequence starting with byte c (1 for malformed bytes).
size_t SeqLen(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}

// UTF-16 units of the character at s[i] (of byte length len).
size_t Units(size_t len) { return len == 4 ? 2 : 1; }

// A recognised rich-text tag at s[i]: its byte length, its name and whether it closes.
bool ReadTag(std::string_view s, size_t i, size_t& len, std::string& name, bool& closing) {
  if (s[i] != '<') return false;
  const size_t end = s.find('>', i);
  if (end == std::string_view::npos) return false;
  std::string_view body = s.substr(i + 1, end - i - 1);
  closing = !body.empty() && body[0] == '/';
  if (closing) body.remove_prefix(1);
  const size_t eq = body.find('=');
  name = std::string(body.substr(0, eq));
  if (name != "color" && name != "b" && name != "i" && name != "size") return false;
  if (closing && eq != std::string_view::npos) return false;
  len = end - i + 1;
  return true;
}

}  // namespace

size_t Utf16Length(std::string_view text) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t len = std::min(SeqLen(static_cast<unsigned char>(text[i])), text.size() - i);
    units += Units(len);
    i += len;
  }
  return units;
}

std::string Utf16Prefix(std::string_view text, size_t units, bool richText) {
  std::string out;
  std::vector<std::string> open;
  size_t used = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (richText) {
      size_t len = 0;
      std::string name;
      bool closing = false;
      if (ReadTag(text, i, len, name, closing)) {
        // A tag costs its units too but shows whole, once all its units are reached.
        const size_t cost = Utf16Length(text.substr(i, len));
        if (used + cost > units) break;
        used += cost;
        out.append(text.substr(i, len));
        if (closing) {
          if (!open.empty() && open.back() == name) open.pop_back();
        } else {
          open.push_back(name);
        }
        i += len;
        continue;
      }
    }
    const size_t len = std::min(SeqLen(static_cast<unsigned char>(text[i])), text.size() - i);
    const size_t cost = Units(len);
    if (used + cost > units) break;
    used += cost;
    out.append(text.substr(i, len));
    i += len;
  }
  for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + *it + ">";
  return out;
}

}  // namespace engine::typing
