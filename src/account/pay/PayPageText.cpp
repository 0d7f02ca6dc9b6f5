/*
 * Builds and checks the strings passed between the payment window and its page. OriginOf is the
 * common base of the address checks: it reduces an address to a lower-case scheme and host plus a
 * normalised port, or to nothing when it cannot. SameOrigin compares two such results, and
 * AgreementAddress uses one to confirm a usable host. On the script side, ScriptCall fills a
 * pattern and passes each inserted argument through EscapeScriptString.
 */
#include "account/pay/PayPageText.h"

#include <cctype>
#include <cstdio>

#include "engine/device/IHttpTransport.h"

namespace Client::PayPageText {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Origin {
  std::string scheme, host, port;
};

std::optional<Origin> OriginOf(std::string_view address) {
  const size_t mark = address.find("://");
  if (mark == std::string_view::npos) return std::nullopt;
  Origin o;
  o.scheme = Lower(address.substr(0, mark));
  if (o.scheme != "http" && o.scheme != "https") return std::nullopt;
  std::string_view authority = address.substr(mark + 3);
  // Cutting at the first slash, question mark or hash comes before the search for '@', so an '@'
  // in the path or query is not mistaken for the end of user information.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // User information never names the host.
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  const size_t bracket = authority.find(']');
  // An IPv6 host contains colons of its own, so the search starts at the closing bracket:
  // "[::1]:8080" splits into "[::1]" and "8080".
  const size_t colon = authority.find(':', bracket == std::string_view::npos ? 0 : bracket);
  if (colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty()) return std::nullopt;
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  o.host = Lower(host);
  // An https address without a port therefore equals one with :443. Leading zeros are stripped
  // next, so 0443 equals it as well.
  o.port = port.empty() ? (o.scheme == "https" ? "443" : "80") : std::string(port);
  while (o.port.size() > 1 && o.port.front() == '0') o.port.erase(0, 1);
  return o;
}

void AppendUnicodeEscape(std::string& out, unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04x", value);
  out += buffer;
}

}  // namespace

std::string PercentEncode(std::string_view text) { return engine::UrlEscape(text); }

std::string PageAddress(std::string_view baseUrl, std::string_view token, std::string_view productId) {
  std::string out(baseUrl);
  out += "token=" + PercentEncode(token);
  out += "&productId=" + std::string(productId);
  out += "&payPath=/game/pay/create-bill";
  out += "&lastPay=%22wx_wap%22,";
  out += "&payList=[%22wx_wap%22,%22alipay_wap%22]";
  return out;
}

std::string MaskToken(std::string_view address, std::string_view token) {
  std::string out(address);
  const std::string encoded = PercentEncode(token);
  // An empty search text matches at every position, and the loop below would keep inserting
  // asterisks without end.
  if (encoded.empty()) return out;
  for (size_t at = out.find(encoded); at != std::string::npos; at = out.find(encoded, at + 3))
    out.replace(at, encoded.size(), "***");
  return out;
}

std::string EscapeScriptString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '\'': out += "\\'"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7f) {
      AppendUnicodeEscape(out, c);
    } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      // The two separators arrive as the UTF-8 bytes E2 80 A8 and E2 80 A9. Older script engines
      // treat them as line ends inside a string, so all three bytes become one escape.
      AppendUnicodeEscape(out, static_cast<unsigned char>(text[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string ScriptCall(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A placeholder is one digit in braces, so indexes run from 0 to 9. One without a matching
    // argument disappears; other braces are copied. Inserted text is not scanned again, so "{1}"
    // inside args[0] stays as written.
    if (pattern[i] == '{' && i + 2 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i + 1])) &&
        pattern[i + 2] == '}') {
      const size_t index = static_cast<size_t>(pattern[i + 1] - '0');
      if (index < args.size()) out += EscapeScriptString(args[index]);
      i += 2;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

std::optional<std::string> AgreementAddress(std::string_view url) {
  std::string out(url);
  if (out.rfind("https", 0) == 0 && out.compare(5, 3, "://") != 0) out.insert(5, "://");
  std::optional<Origin> origin = OriginOf(out);
  // OriginOf lowers the scheme, so the literal prefix test is what refuses an address beginning
  // with "HTTPS".
  if (!origin || origin->scheme != "https" || out.rfind("https://", 0) != 0) return std::nullopt;
  return out;
}

bool SameOrigin(std::string_view address, std::string_view base) {
  std::optional<Origin> a = OriginOf(address);
  std::optional<Origin> b = OriginOf(base);
  return a && b && a->scheme == b->scheme && a->host == b->host && a->port == b->port;
}

}  // namespace Client::PayPageText
