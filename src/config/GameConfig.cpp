/*
 * Holds the service addresses, share settings and switches read from an XML file and controls how
 * they may change afterwards. Load writes the members one after another and ends with
 * ApplyServerOverride, which swaps the origin of the non-empty addresses while an override is set.
 * The override sits in static members, apart from the loaded values, so it can be applied again
 * after a reload. Values that go through SetUrl or set_CertificateName are checked first, and a
 * refusal leaves the old value in place.
 */
#include "config/GameConfig.h"

#include <stdexcept>

#include "base/LogManager.h"
#include "config/Global.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"

namespace Client {
namespace {

// Throws because pugixml would otherwise read a missing element's attribute as an empty string and
// the gap would pass unnoticed. An element that is present but lacks the attribute still yields an
// empty string.
pugi::xml_node Required(const pugi::xml_node& root, const char* name) {
  pugi::xml_node n = root.child(name);
  if (!n) throw std::runtime_error(std::string("game.xml has no element ") + name);
  return n;
}

}  // namespace

std::string GameConfig::GameConfigFile() {
  return PathUtils::CombinePath(PathUtils::GameConfigWWWPath(), Global::strBaseConfigName);
}

bool GameConfig::Init() { return Load(GameConfigFile()); }

bool GameConfig::ReInit(const std::string& localPath) { return Load(localPath); }

bool GameConfig::Load(const std::string& pathConfig) {
  try {
    std::unique_ptr<pugi::xml_document> doc = FileUtils::ReadXMLFile(pathConfig);
    pugi::xml_node root = doc->child("gameconfig");
    if (!root) throw std::runtime_error(pathConfig + " has no root element gameconfig");

    m_BaseUrl_ = Required(root, "cdnurl").attribute("baseurl").value();
    // Goes straight to LogManager because the showLog switch, which GameConfig::Log tests, is read
    // only further down.
    LogManager::Log("CDNBaseUrl " + m_BaseUrl_);
    m_ServerBaeUrl = Required(root, "serverurl").attribute("baseurl").value();
    LogManager::Log("ServerBaseUrl " + m_ServerBaeUrl);
    m_MirvexInterfaceBaseUrl = Required(root, "mirvexurl").attribute("baseurl").value();
    LogManager::Log("MirvexInterfaceBaseUrl " + m_MirvexInterfaceBaseUrl);
    m_Mirvex2InterfaceBaseUrl = Required(root, "mirvex2url").attribute("baseurl").value();
    LogManager::Log("Mirvex2InterfaceBaseUrl " + m_Mirvex2InterfaceBaseUrl);
    m_AppleInnerBaseUrl = Required(root, "appleinnerurl").attribute("baseurl").value();
    LogManager::Log("AppleInnerBaseUrl " + m_AppleInnerBaseUrl);
    m_H5BaseUrl = Required(root, "h5url").attribute("baseurl").value();
    pugi::xml_node certificate = root.child("certificate");
    m_certificate = certificate ? certificate.attribute("name").value() : "public_key.der";
    m_VideoBaseUrl = Required(root, "videoServerUrl").attribute("baseurl").value();
    // Without the element the member keeps the value it holds, which before the first load is the
    // default in the class. The same goes for the service phone and the share block.
    if (pugi::xml_node qr = root.child("wxqrurl")) m_WxQrImageBaseUrl = qr.attribute("baseurl").value();
    if (pugi::xml_node phone = root.child("servicephone")) m_ServicePhoneNumber = phone.attribute("number").value();
    if (pugi::xml_node share = root.child("share")) {
      ShareSettings defaults;
      // Once a share element exists, an attribute it lacks returns to the class default and not to
      // the value of an earlier load. An attribute that is present but empty counts as a value.
      auto read = [&share](const char* name, const std::string& fallback) {
        pugi::xml_attribute a = share.attribute(name);
        return a ? std::string(a.value()) : fallback;
      };
      m_Share.thumbnail = read("thumbnail", defaults.thumbnail);
      m_Share.worksMiniProgram = read("worksMiniProgram", defaults.worksMiniProgram);
      m_Share.worksPath = read("worksPath", defaults.worksPath);
      m_Share.payMiniProgram = read("payMiniProgram", defaults.payMiniProgram);
      m_Share.payPath = read("payPath", defaults.payPath);
      m_Share.link = read("link", defaults.link);
    }
    // Cleared outside the condition, so a reload from a file without the element leaves no hosts
    // behind.
    m_TrustedHosts.clear();
    if (pugi::xml_node trusted = root.child("trustedhosts")) {
      std::string hosts = trusted.attribute("hosts").value();
      // Each pass cuts one piece at the next separator. For "x, y" the passes start at 0, 2 and 3:
      // the first stores "x", the second finds the blank at once and stores nothing, the third
      // stores "y".
      for (size_t at = 0; at < hosts.size();) {
        size_t end = hosts.find_first_of(" \t\r\n,", at);
        if (end == std::string::npos) end = hosts.size();
        if (end > at) m_TrustedHosts.push_back(hosts.substr(at, end - at));
        at = end + 1;
      }
    }
    m_showLog = Required(root, "showLog").attribute("code").value();
    m_ShowBundleVersion = Required(root, "showBundleVersion").attribute("code").value();
    // Needs no branch when the element is absent: a null pugixml node gives a null attribute whose
    // value is "", so both members become empty.
    pugi::xml_node dotlog = root.child("dotlog");
    m_DotLogUrl = dotlog.attribute("url").value();
    m_DotLogSignKey = dotlog.attribute("sign").value();
    if (!dotlog) LogManager::Log("GameConfig: no dotlog element; dot lines are not posted");
    // Runs last because the lines above have just written the file's own addresses over any
    // rewritten ones.
    ApplyServerOverride();
    return true;
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return false;
  }
}

bool GameConfig::IsAbsoluteHttpUrl(std::string_view url) {
  std::string_view rest;
  if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
  } else {
    return false;
  }
  // Covers the whole URL, path included. Some URL parsers treat a backslash as a slash, which
  // would make them see another host than the one found below.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '\\') return false;
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string_view host;
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);  // a bracketed IPv6 address
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  return !host.empty();
}

namespace {
// The end of the scheme://host:port part of an absolute URL.
size_t OriginEnd(std::string_view url) {
  size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::string_view::npos;
  size_t end = url.find_first_of("/?#", scheme + 3);
  return end == std::string_view::npos ? url.size() : end;
}
}  // namespace

bool GameConfig::HasPortZero(std::string_view url) {
  size_t end = OriginEnd(url);
  if (end == std::string_view::npos) return false;
  std::string_view origin = url.substr(0, end);
  // The colon is part of the comparison, so port 8080 or 10 does not match.
  return origin.size() > 2 && origin.substr(origin.size() - 2) == ":0";
}

std::string GameConfig::ReplaceOrigin(const std::string& url, const std::string& root, bool portZeroOnly) {
  size_t end = OriginEnd(url);
  if (end == std::string_view::npos || (portZeroOnly && !HasPortZero(url))) return url;
  std::string base = root;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + url.substr(end);
}

bool GameConfig::SetServerOverride(const std::string& root, bool portZeroOnly) {
  if (!IsAbsoluteHttpUrl(root)) {
    LogManager::LogError("GameConfig refused the server " + root + ": not an absolute http(s) URL");
    return false;
  }
  // Both statics must be set before ApplyServerOverride, which reads them.
  s_ServerOverride = root;
  s_OverridePortZeroOnly = portZeroOnly;
  Singleton().ApplyServerOverride();
  return true;
}

// Affects later loads and WithServerOverride; addresses already rewritten keep their new origin
// until the file is loaded again.
void GameConfig::ClearServerOverride() { s_ServerOverride.clear(); }

void GameConfig::ApplyServerOverride() {
  if (s_ServerOverride.empty()) return;
  for (std::string* url : {&m_BaseUrl_, &m_AppleInnerBaseUrl, &m_ServerBaeUrl, &m_MirvexInterfaceBaseUrl,
                           &m_Mirvex2InterfaceBaseUrl, &m_H5BaseUrl, &m_VideoBaseUrl, &m_DotLogUrl,
                           &m_WxQrImageBaseUrl})
    if (!url->empty()) *url = ReplaceOrigin(*url, s_ServerOverride, s_OverridePortZeroOnly);
}

// Looks at the current values, so it turns false once an override has moved these addresses to
// another port. The dot-log and QR-code addresses are not considered.
bool GameConfig::UsesEmbeddedServer() const {
  for (const std::string* url : {&m_BaseUrl_, &m_AppleInnerBaseUrl, &m_ServerBaeUrl, &m_MirvexInterfaceBaseUrl,
                                 &m_Mirvex2InterfaceBaseUrl, &m_H5BaseUrl, &m_VideoBaseUrl})
    if (HasPortZero(*url)) return true;
  return false;
}

// Refuses ".." anywhere in the name, so "a..b" fails as well, and the colon rules out a Windows
// drive prefix such as "C:key". "key.der" passes.
bool GameConfig::IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return name.find("..") == std::string_view::npos;
}

bool GameConfig::SetUrl(std::string& field, const std::string& v, const char* what) {
  if (!IsAbsoluteHttpUrl(v)) {
    LogManager::LogError(std::string("GameConfig refused ") + what + ": not an absolute http(s) URL: " + v);
    return false;
  }
  // Compares with the value held now: a field that is empty or plain http takes either scheme,
  // while one that is https takes only https.
  if (field.rfind("https://", 0) == 0 && v.rfind("https://", 0) != 0) {
    LogManager::LogError(std::string("GameConfig refused ") + what + ": an https address may not become http: " + v);
    return false;
  }
  field = v;
  return true;
}

bool GameConfig::set_AppleInnerBaseUrl(const std::string& v) {
  return SetUrl(m_AppleInnerBaseUrl, v, "AppleInnerBaseUrl");
}
bool GameConfig::set_ServerInterFaceBaseURL(const std::string& v) {
  return SetUrl(m_ServerBaeUrl, v, "ServerInterFaceBaseURL");
}
bool GameConfig::set_MirvexInterfaceBaseUrl(const std::string& v) {
  return SetUrl(m_MirvexInterfaceBaseUrl, v, "MirvexInterfaceBaseUrl");
}
bool GameConfig::set_Mirvex2InterfaceBaseUrl(const std::string& v) {
  return SetUrl(m_Mirvex2InterfaceBaseUrl, v, "Mirvex2InterfaceBaseUrl");
}
bool GameConfig::set_H5InterFaceBaseURL(const std::string& v) { return SetUrl(m_H5BaseUrl, v, "H5InterFaceBaseURL"); }

bool GameConfig::set_CertificateName(const std::string& v) {
  if (!IsBareFileName(v)) {
    LogManager::LogError("GameConfig refused CertificateName: not a bare file name: " + v);
    return false;
  }
  m_certificate = v;
  return true;
}

// Returns a reference to the member itself, so a later setter or load changes what the caller
// sees; copy it to keep the old address.
const std::string& GameConfig::BaseUrlByKind(int urlKind) const {
  switch (urlKind) {
    case kServerUrlKind: return m_ServerBaeUrl;
    case kMirvex2UrlKind: return m_Mirvex2InterfaceBaseUrl;
    case kAppleInnerUrlKind: return m_AppleInnerBaseUrl;
    default: return m_MirvexInterfaceBaseUrl;
  }
}

// The switch is empty until a load has read it, so lines sent before that are dropped.
void GameConfig::Log(const std::string& content) const {
  if (IsShowLog()) LogManager::Log(content);
}

}  // namespace Client
