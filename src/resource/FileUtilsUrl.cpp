#include "resource/FileUtilsUrl.h"

#include "resource/FileUtils.h"

namespace Client::UrlFetch {
namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One pass from left to right, so decoded output is not decoded again: "%20" gives 2 * 16 + 0 =
// 32, a space, and "%2541" gives "%41". A "%" without two hex digits after it is kept as it
// stands.
std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

}  // namespace

std::optional<std::string> LocalPathOfFileUrl(const std::string& url) {
  if (!StartsWith(url, "file://")) return std::nullopt;
  std::string rest = url.substr(7);
  // "file://host/path" keeps only the path; the usual form is "file:///path".
  if (!rest.empty() && rest.front() != '/') {
    size_t slash = rest.find('/');
    if (slash == std::string::npos) return std::nullopt;
    rest = rest.substr(slash);
  }
  // Decoding comes after the host is cut, so an encoded "/" (%2F) is not taken for the end of the
  // host.
  return PercentDecode(rest);
}

std::optional<std::vector<uint8_t>> Fetch(const std::string& url) {
  if (auto path = LocalPathOfFileUrl(url)) return FileUtils::ReadFileByBytesFromLocal(*path);
  return std::nullopt;
}

}  // namespace Client::UrlFetch
