/*
 * Decides whether a page address belongs to the client's own pages. IsTrusted splits addresses
 * three ways: file addresses are checked by folder, loopback hosts by full origin, and the rest by
 * https and host name. HostOf and OriginOf reduce an address to comparable text, and the
 * configured addresses pass through the same two functions, so both sides of a comparison have one
 * form. The configured lists are rebuilt on each call; nothing is cached here.
 */
#include "config/data/TrustedPages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "config/GameConfig.h"
#include "config/data/GameData.h"
#include "engine/device/Folders.h"
#include "engine/kits/WebViewMessage.h"

namespace Client {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative char values, hence the unsigned cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

// Whether `path` (absolute, normalised) is `folder` or lies inside it.
bool Inside(const std::filesystem::path& path, const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  if (ec) return false;
  std::string root = absolute.lexically_normal().generic_string();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  const std::string inside = path.generic_string();
  // The added slash keeps sibling folders out: for root "/data/app", "/data/app/x" matches and
  // "/data/app2/x" does not.
  return inside == root || inside.rfind(root + "/", 0) == 0;
}

bool IsTrustedFile(std::string_view url) {
  std::string_view rest = url.substr(std::string_view("file://").size());
  // Query and fragment are cut before decoding, so an encoded "%3F" or "%23" still counts as part
  // of the path.
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::string decoded = engine::WebViewMessage::Unescape(rest);
  if (decoded.find('\0') != std::string::npos || decoded.find('\\') != std::string::npos) return false;
  if (decoded.rfind("/android_asset/", 0) == 0) {
    // Normalising first resolves the dot segments: "/android_asset/../x" becomes "/x" and fails
    // the folder check.
    std::filesystem::path normal = std::filesystem::path(decoded).lexically_normal();
    return Inside(normal, "/android_asset");
  }
  std::string local = decoded;
  // "localhost/a" becomes "/a". Any other host, as in "host/a", leaves no leading slash and is
  // refused by the next line.
  if (StartsWith(local, "localhost/")) local = local.substr(std::string_view("localhost").size());
  if (local.empty() || local[0] != '/') return false;
  std::filesystem::path normal = std::filesystem::path(local).lexically_normal();
  return Inside(normal, engine::Folders::dataPath()) ||
         Inside(normal, engine::Folders::persistentDataPath() + "/archive");
}

}  // namespace

std::string TrustedPages::HostOf(std::string_view url) {
  size_t skip = 0;
  if (StartsWith(url, "https://")) skip = 8;
  else if (StartsWith(url, "http://")) skip = 7;
  else return "";
  std::string_view authority = url.substr(skip);
  authority = authority.substr(0, authority.find_first_of("/?#\\"));
  // User info ends at the last "@", so an authority of "a@b" gives the host "b".
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  if (!authority.empty() && authority[0] == '[') {
    // An IPv6 host has colons of its own, so it ends at the bracket and not at the first colon:
    // "[::1]:8080" gives "[::1]".
    size_t close = authority.find(']');
    return close == std::string_view::npos ? "" : Lower(authority.substr(0, close + 1));
  }
  return Lower(authority.substr(0, authority.find(':')));
}

bool TrustedPages::IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8 in dotted decimal.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 0;
  size_t digits = 0;
  for (char c : host) {
    if (c == '.') {
      if (digits == 0 || digits > 3) return false;
      ++parts;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return parts == 3 && digits >= 1 && digits <= 3;
}

std::string TrustedPages::OriginOf(std::string_view url) {
  const std::string host = HostOf(url);
  if (host.empty()) return "";
  const bool https = IsHttps(url);
  std::string_view authority = url.substr(https ? 8 : 7);
  authority = authority.substr(0, authority.find_first_of("/?#\\"));
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  // HostOf found a host, so authority is not empty and an opening bracket has its closing one.
  // Without a colon find gives npos, and the port stays empty.
  const size_t hostEnd = authority[0] == '[' ? authority.find(']') + 1 : authority.find(':');
  std::string_view port = hostEnd < authority.size() && authority[hostEnd] == ':' ? authority.substr(hostEnd + 1)
                                                                                   : std::string_view();
  // Spelling out the default makes an http address on localhost without a port the same origin as
  // one with ":80".
  if (port.empty()) port = https ? "443" : "80";
  if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) return "";
  return std::string(https ? "https://" : "http://") + host + ":" + std::string(port);
}

bool TrustedPages::IsHttps(std::string_view url) { return StartsWith(url, "https://"); }

namespace {

std::vector<const std::string*> ConfiguredAddresses() {
  const GameConfig& config = GameConfig::Singleton();
  const GameConfigData& pages = GameData::ConfigData();
  return {
      &config.DownLoadCDNURL(),          &config.AppleInnerBaseUrl(),
      &config.ServerInterFaceBaseURL(),  &config.MirvexInterfaceBaseUrl(),
      &config.Mirvex2InterfaceBaseUrl(), &config.H5InterFaceBaseURL(),
      &config.VideoBaseURL(),            &config.Share().link,
      &pages.BianChengApiH5PayUrl(),     &pages.BianChengApiH5CodeMatchUrl(),
      &pages.BianChengApiH5WorkPreviewUrl(), &pages.BianChengApiH5IdeUrl(),
      &pages.BianChengAPIH5LoadingUrl(),
  };
}

}  // namespace

std::vector<std::string> TrustedPages::ConfiguredHosts() {
  std::vector<std::string> hosts;
  for (const std::string* address : ConfiguredAddresses()) {
    std::string host = HostOf(*address);
    if (!host.empty()) hosts.push_back(std::move(host));
  }
  // These entries are only lowered, not passed through HostOf, so one written with a scheme or a
  // port matches no page.
  for (const std::string& host : GameConfig::Singleton().TrustedHosts())
    if (!host.empty()) hosts.push_back(Lower(host));
  return hosts;
}

std::vector<std::string> TrustedPages::ConfiguredOrigins() {
  std::vector<std::string> origins;
  for (const std::string* address : ConfiguredAddresses()) {
    std::string origin = OriginOf(*address);
    if (!origin.empty()) origins.push_back(std::move(origin));
  }
  return origins;
}

bool TrustedPages::IsTrusted(std::string_view url) {
  if (StartsWith(url, "file://")) return IsTrustedFile(url);
  const std::string host = HostOf(url);
  if (host.empty()) return false;
  // This test comes before the https one, so a plain http page can pass on loopback. With port
  // 8080 configured, the same host on port 9090 is refused.
  if (IsLoopbackHost(host)) {
    // Any program on this machine may listen on loopback: only the servers
    // the client is configured to talk to are ours.
    const std::string origin = OriginOf(url);
    const std::vector<std::string> origins = ConfiguredOrigins();
    return !origin.empty() && std::find(origins.begin(), origins.end(), origin) != origins.end();
  }
  if (!IsHttps(url)) return false;
  const std::vector<std::string> hosts = ConfiguredHosts();
  return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

}  // namespace Client
