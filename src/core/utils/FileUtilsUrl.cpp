/*
 * Turns a URL into bytes by its scheme prefix, which is matched case-sensitively. A file URL is
 * reduced to a decoded local path and read through FileUtils, while a web URL goes through a
 * libcurl handle that lives for one request and collects the body in a local vector. Failures on
 * the web path come back as an empty optional, so callers see no reason for them.
 */
#include "core/utils/FileUtilsUrl.h"

#include <curl/curl.h>

#include <memory>

#include "core/utils/FileUtils.h"

namespace Client::UrlFetch {
namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Both digits must be present and valid: "%2F" gives 2 * 16 + 15 = 47, a slash, while "%4" at
    // the end or "%zz" is copied unchanged.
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
    // The host is cut off before decoding, so an encoded slash cannot be taken for the end of the
    // host.
    size_t slash = rest.find('/');
    if (slash == std::string::npos) return std::nullopt;
    rest = rest.substr(slash);
  }
  return PercentDecode(rest);
}

namespace {

// libcurl may call this many times per transfer, so it appends; returning any other count than it
// was given would abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::vector<uint8_t>*>(user);
  body->insert(body->end(), data, data + size * count);
  return size * count;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// One blocking GET on the calling thread (certificate and host checks on).
std::optional<std::vector<uint8_t>> HttpGet(const std::string& url) {
  // Runs once per process, and a failed initialisation is remembered, so later requests give
  // nothing too.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) return std::nullopt;
  std::unique_ptr<CURL, CurlDeleter> easy(curl_easy_init());
  if (!easy) return std::nullopt;
  std::vector<uint8_t> body;
  curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_MAXREDIRS, 10L);
  // Redirects are followed, so the scheme limit is set for them as well as for the first URL.
  curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
  if (curl_easy_perform(easy.get()) != CURLE_OK) return std::nullopt;
  long status = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
  // curl_easy_perform also reports success for answers such as 404, so the status decides; a 2xx
  // answer without a body gives an empty vector, not an empty optional.
  if (status < 200 || status >= 300) return std::nullopt;
  return body;
}

}  // namespace

std::optional<std::vector<uint8_t>> Fetch(const std::string& url) {
  if (auto path = LocalPathOfFileUrl(url)) return FileUtils::ReadFileByBytesFromLocal(*path);
  if (StartsWith(url, "http://") || StartsWith(url, "https://")) return HttpGet(url);
  return std::nullopt;
}

}  // namespace Client::UrlFetch
