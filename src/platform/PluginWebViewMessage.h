#pragma once
// A page message of the web view: an address of a registered scheme that the
// page navigates to, e.g. "hybird://method/encrypt?productId=7&channel=wx_wap".
// Split as the web view kit splits it (engine/kits/WebViewMessage.h):
//   scheme  the text before "://"
//   path    after "://" up to "?", every trailing "/" removed
//   args    the query pairs, values percent-decoded (a malformed escape stays
//           as typed); a pair without "=" is dropped, a later pair of the same
//           name replaces an earlier one, text after a second "=" or "?" is dropped
// A text without "://" has no scheme, path or arguments, and is logged as an
// error. Any text is accepted.

#include <map>
#include <string>
#include <string_view>

namespace Client {

struct PluginWebViewMessage {
  std::string rawMessage;
  std::string scheme;
  std::string path;
  std::map<std::string, std::string> args;

  static PluginWebViewMessage Parse(std::string_view raw);
  // "%41" -> "A"; a "%" without two hexadecimal digits stays as it is.
  static std::string Unescape(std::string_view text);
};

}  // namespace Client
