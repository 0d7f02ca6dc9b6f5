#include "platform/PluginWebViewMessage.h"

namespace Client {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PluginWebViewMessage::Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

PluginWebViewMessage PluginWebViewMessage::Parse(std::string_view raw) {
  PluginWebViewMessage m;
  m.rawMessage = std::string(raw);
  const size_t mark = raw.find("://");
  if (mark == std::string_view::npos) return m;
  m.scheme = std::string(raw.substr(0, mark));
  std::string_view rest = raw.substr(mark + 3);
  const size_t question = rest.find('?');
  std::string_view path = rest.substr(0, question);
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  m.path = std::string(path);
  if (question == std::string_view::npos) return m;
  std::string_view query = rest.substr(question + 1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    const size_t eq = pair.find('=');
    if (eq != std::string_view::npos) m.args[std::string(pair.substr(0, eq))] = Unescape(pair.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return m;
}

}  // namespace Client
