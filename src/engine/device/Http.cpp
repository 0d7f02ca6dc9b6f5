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

std::string UrlEscape(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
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
    if (!out.empty()) out += '&';
    out += UrlEscape(k) + "=" + UrlEscape(v);
  }
  return out;
}

}  // namespace engine
