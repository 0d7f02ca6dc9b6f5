/*
 * Splits a page message address into scheme, path and percent-decoded arguments. Parse cuts the
 * text with SplitAll at ever finer separators and decodes only the argument values. The pieces are
 * views, so the text they were cut from has to outlive them.
 */
#include "engine/kits/WebViewMessage.h"

#include <vector>

namespace engine {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Every piece between separators, empty ones kept.
std::vector<std::string_view> SplitAll(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    // The separator must not be empty, or start would never move on and the loop would not end.
    start = at + separator.size();
  }
}

}  // namespace

std::string WebViewMessage::Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Two characters must follow the percent sign. "%41" gives 4 * 16 + 1 = 65, an "A"; "%4" fails
    // the bound and is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

WebViewMessage WebViewMessage::Parse(std::string_view raw) {
  WebViewMessage m;
  m.rawMessage = std::string(raw);
  std::vector<std::string_view> pieces = SplitAll(raw, "://");
  if (pieces.size() < 2) return m;
  m.split = true;
  m.scheme = std::string(pieces[0]);
  // Has to stay alive and unchanged once filled: parts, path and the pairs are views into it.
  std::string rest;
  for (size_t i = 1; i < pieces.size(); ++i) rest += pieces[i];

  std::vector<std::string_view> parts = SplitAll(rest, "?");
  std::string_view path = parts[0];
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  m.path = std::string(path);
  if (parts.size() < 2) return m;
  for (std::string_view pair : SplitAll(parts[1], "&")) {
    std::vector<std::string_view> kv = SplitAll(pair, "=");
    if (kv.size() < 2) continue;
    m.args[std::string(kv[0])] = Unescape(kv[1]);
  }
  return m;
}

std::string WebViewMessage::Arg(const std::string& key) const {
  auto it = args.find(key);
  return it == args.end() ? std::string() : it->second;
}

}  // namespace engine
