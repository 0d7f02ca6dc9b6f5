/*
 * Keeps one shared HTTP transport and the extra certificate path behind a single mutex, and holds
 * the text helpers for headers and URL-encoded forms. The libcurl transport is built when a
 * transport is first asked for and none is installed, so a fake installed before that keeps
 * libcurl from being created.
 */
#include <cctype>
#include <mutex>

#include "engine/device/CurlHttpTransport.h"
#include "engine/device/IHttpTransport.h"

namespace engine {

namespace {
std::mutex g_mutex;
std::string g_extraCaFile;
std::shared_ptr<IHttpTransport>& installed() {
  static std::shared_ptr<IHttpTransport> t;
  return t;
}
}  // namespace

std::string HttpResponse::Header(const std::string& name) const {
  auto lower = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string n = lower(name);
  for (auto& [k, v] : headers)
    if (lower(k) == n) return v;
  return {};
}

std::shared_ptr<IHttpTransport> Http::Shared() {
  std::lock_guard lock(g_mutex);
  auto& t = installed();
  if (!t) t = std::make_shared<CurlHttpTransport>();
  return t;
}

// The reference does not keep the transport alive. Code that may still use it while Install
// replaces it must hold the pointer from Shared.
IHttpTransport& Http::Get() { return *Shared(); }

void Http::Install(std::shared_ptr<IHttpTransport> transport) {
  std::shared_ptr<IHttpTransport> old;
  {
    std::lock_guard lock(g_mutex);
    old = std::move(installed());
    installed() = std::move(transport);
  }
  // `old` (maybe the libcurl workers) goes here, outside the lock.
}

void Http::SetExtraCaFile(const std::string& path) {
  std::lock_guard lock(g_mutex);
  g_extraCaFile = path;
}

std::string Http::extraCaFile() {
  std::lock_guard lock(g_mutex);
  return g_extraCaFile;
}

std::string UrlEscape(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, so that bytes above 127 index the table correctly: 0xE9 gives hex[14] and hex[9],
    // "%E9". A negative char would give a negative index.
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (auto& [k, v] : fields) {
    // After the first field out is not empty even for an empty key and value, since "=" is added
    // regardless.
    if (!out.empty()) out += '&';
    out += UrlEscape(k) + "=" + UrlEscape(v);
  }
  return out;
}

}  // namespace engine
