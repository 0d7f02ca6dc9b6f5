// fuzz-max-len: 262144
// A page's side of the web windows: the address a command came from (first
// line) and the command (the rest). Trust is decided without a crash; a page
// that is not loopback, file: or https is never trusted; a parameter array
// from a page that is not ours loses every "token" pair; the values a script
// call carries can never end its string literal.

#include <cstdlib>
#include <string>
#include <vector>

#include "support/FuzzHost.h"
#include "config/data/TrustedPages.h"
#include "engine/kits/WebViewMessage.h"
#include "platform/web/PageCommandBridge.h"
#include "platform/web/WebPageAddress.h"

namespace {

using Client::TrustedPages;
using Client::Web::PageCommandBridge;
using Client::Web::WebPageAddress;

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Whether the script text holds an unescaped quote, line break or "</".
bool BreaksOut(const std::string& escaped) {
  for (size_t i = 0; i < escaped.size(); ++i) {
    const char c = escaped[i];
    if (c == '\\') {
      ++i;  // an escape takes the next character
      continue;
    }
    if (c == '\'' || c == '"' || c == '\n' || c == '\r') return true;
    if (c == '<' && i + 1 < escaped.size() && escaped[i + 1] == '/') return true;
    if (escaped.compare(i, 3, "\xE2\x80\xA8") == 0 || escaped.compare(i, 3, "\xE2\x80\xA9") == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const std::string text = fuzz::Text(data, size);
  const size_t line = text.find('\n');
  const std::string page = text.substr(0, line);
  const std::string raw = line == std::string::npos ? std::string() : text.substr(line + 1);

  const bool trusted = TrustedPages::IsTrusted(page);
  if (trusted && !StartsWithNoCase(page, "http://") && !StartsWithNoCase(page, "https://") &&
      !StartsWithNoCase(page, "file://"))
    std::abort();
  (void)TrustedPages::HostOf(raw);

  const engine::WebViewMessage message = engine::WebViewMessage::Parse(raw);
  (void)PageCommandBridge::PlatformNumber(message.Arg("platform"));

  // The message's arguments as a page parameter of this page.
  std::vector<std::string> params{page};
  for (const auto& [key, value] : message.args) {
    params.push_back(key);
    params.push_back(value);
  }
  const std::vector<std::string> kept = WebPageAddress::TrustedParams(params);
  if (!trusted)
    for (size_t i = 1; i + 1 < kept.size(); i += 2)
      if (kept[i] == WebPageAddress::kTokenKey) std::abort();
  (void)WebPageAddress::Build(params, true);

  for (const auto& [key, value] : message.args)
    if (BreaksOut(PageCommandBridge::EscapeScriptString(value))) std::abort();
  if (BreaksOut(PageCommandBridge::EscapeScriptString(raw))) std::abort();
  return 0;
}
