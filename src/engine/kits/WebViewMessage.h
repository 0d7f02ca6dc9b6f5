#pragma once
// A page message: an address of a scheme registered with a web view, which the
// view reports instead of loading, e.g. "hybird://method/share?platform=22".
// Split as follows:
//   scheme  the text before the first "://"
//   path    after it up to the first "?", every trailing "/" removed; a
//           further "://" in it disappears ("a://b://c" has the path "bc")
//   args    the pairs of the text after that "?" (up to a second "?"), split at
//           "&", each at "=": the key as written, the value up to a second "="
//           percent-decoded (a malformed escape such as "%zz" or a final "%"
//           stays as typed; "+" stays "+"). A pair without "=" is dropped; a
//           later pair of the same key replaces the earlier one.
// A text without "://" gives no scheme, path or arguments (`split` false).
// Any text is accepted.

#include <map>
#include <string>
#include <string_view>

namespace engine {

struct WebViewMessage {
  std::string rawMessage;
  std::string scheme;
  std::string path;
  std::map<std::string, std::string> args;
  bool split = false;  // the text held "://"

  static WebViewMessage Parse(std::string_view raw);
  static std::string Unescape(std::string_view text);
  // The argument, or "" when absent.
  std::string Arg(const std::string& key) const;
  bool Has(const std::string& key) const { return args.count(key) != 0; }
};

}  // namespace engine
