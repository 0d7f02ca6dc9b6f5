/*
 * Decides from an address's text alone whether a page may open it. PageMayOpen takes the scheme
 * and accepts the web's own ones at once; for a file address FilePathOf makes a normalised path,
 * which is compared with the allowed folders part by part. Nothing here keeps state or reads the
 * disk.
 */
#include "engine/gtk/PageAddress.h"

#include <algorithm>
#include <cctype>

namespace engine::gtk {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes once: "%2541" gives "%41", not "A". A percent sign without two hex digits after it stays
// as it is.
std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const int hi = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int lo = hi >= 0 ? HexDigit(text[i + 2]) : -1;
    if (lo >= 0) {
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::string SchemeOf(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) {
    // A character outside the scheme alphabet means the colon belongs to something else: "/a:b"
    // has no scheme.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

std::filesystem::path FilePathOf(const std::string& url) {
  if (SchemeOf(url) != "file" || url.size() < 7 || url.compare(5, 2, "//") != 0) return {};
  std::string rest = url.substr(7);
  const size_t slash = rest.find('/');
  if (slash == std::string::npos) return {};
  rest = rest.substr(slash);  // "file://host/path" keeps only the path
  // Cut before decoding, so an encoded mark stays in the name: "/a%23b#c" becomes "/a#b".
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::string decoded = PercentDecoded(rest);
  if (decoded.find('\0') != std::string::npos) return {};
  // Normalising after decoding also resolves "%2e%2e".
  return std::filesystem::path(decoded).lexically_normal();
}

bool PageMayOpen(const std::string& url, const std::vector<std::filesystem::path>& fileRoots) {
  const std::string scheme = SchemeOf(url);
  if (scheme != "file")
    return scheme == "http" || scheme == "https" || scheme == "about" || scheme == "data" || scheme == "blob";
  const std::filesystem::path path = FilePathOf(url);
  if (path.empty()) return false;
  for (const auto& root : fileRoots) {
    if (root.empty()) continue;
    const std::filesystem::path r = root.lexically_normal();
    // Whole parts are compared, not characters, so the folder "/data/kit" does not admit
    // "/data/kitten/a.html".
    auto [ri, pi] = std::mismatch(r.begin(), r.end(), path.begin(), path.end());
    // A trailing separator of the folder leaves an empty last part.
    if (ri != r.end() && ri->empty() && std::next(ri) == r.end()) ri = r.end();
    // The folder must be used up and the path must go on: "/data/kit" itself is refused.
    if (ri == r.end() && pi != path.end()) return true;
  }
  return false;
}

}  // namespace engine::gtk
