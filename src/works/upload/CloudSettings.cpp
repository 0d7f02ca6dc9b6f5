#include "works/upload/CloudSettings.h"

#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "config/GameConfig.h"
#include "base/LogUtils.h"

namespace QiNiuTools {

namespace {

// Splits on runs of whitespace; a blank text gives an empty list.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

RegionHosts Hosts(const std::string& code, int uploadHosts) {
  RegionHosts r;
  r.RsHost = "rs-" + code + ".cloud.invalid";
  r.RsfHost = "rsf-" + code + ".cloud.invalid";
  r.ApiHost = "api-" + code + ".cloud.invalid";
  r.IovipHost = "iovip-" + code + ".cloud.invalid";
  for (int i = 1; i <= uploadHosts; ++i) {
    r.SrcUpHosts.push_back("up" + std::to_string(i) + "-" + code + ".cloud.invalid");
    r.CdnUpHosts.push_back("upload" + std::to_string(i) + "-" + code + ".cloud.invalid");
  }
  return r;
}

}  // namespace

std::map<std::string, RegionHosts> CloudSettings::DefaultRegions() {
  return {{kCnEast, Hosts("z0", 3)},
          {kCnNorth, Hosts("z1", 1)},
          {kCnSouth, Hosts("z2", 3)},
          {kUsNorth, Hosts("na0", 1)},
          {kAsSingapore, Hosts("as0", 1)}};
}

CloudSettings& CloudSettings::Current() {
  // Initialised once, on the first call, so later edits to the file are not picked up. The result
  // of Load is ignored because a file that cannot be read leaves the values as they were.
  static CloudSettings settings = [] {
    CloudSettings s;
    s.Load(Client::GameConfig::GameConfigFile());
    return s;
  }();
  return settings;
}

bool CloudSettings::Load(const std::string& gameXmlPath) {
  pugi::xml_document doc;
  if (!doc.load_file(gameXmlPath.c_str())) {
    LogUtils::LogError("cloud storage settings: cannot read " + gameXmlPath + "; the defaults stay");
    return false;
  }
  pugi::xml_node node = doc.child("gameconfig").child("cloudstorage");
  // A file without this section counts as loaded and changes nothing.
  if (!node) return true;
  if (pugi::xml_attribute a = node.attribute("zonequery")) zoneQueryUrl = a.value();
  for (pugi::xml_node region : node.children("region")) {
    const std::string name = region.attribute("name").value();
    auto it = regions.find(name);
    if (it == regions.end()) {
      LogUtils::LogError("cloud storage settings: unknown region " + name);
      continue;
    }
    RegionHosts& r = it->second;
    auto read = [&region](const char* key, std::string& field) {
      // Tests presence, not content: a missing attribute keeps the field, an empty one clears it.
      if (pugi::xml_attribute a = region.attribute(key)) field = a.value();
    };
    read("rs", r.RsHost);
    read("rsf", r.RsfHost);
    read("api", r.ApiHost);
    read("iovip", r.IovipHost);
    // The host lists are replaced whole, not added to.
    if (pugi::xml_attribute a = region.attribute("src")) r.SrcUpHosts = Words(a.value());
    if (pugi::xml_attribute a = region.attribute("cdn")) r.CdnUpHosts = Words(a.value());
  }
  return true;
}

std::string CloudSettings::ZoneQueryUrl() const { return Client::GameConfig::WithServerOverride(zoneQueryUrl); }

const RegionHosts& CloudSettings::Region(const std::string& name) const {
  auto it = regions.find(name);
  if (it != regions.end()) return it->second;
  // Static, so that the reference returned for an unknown name stays valid after the call.
  static const RegionHosts none;
  return none;
}

bool CloudSettings::IsAllowedAddress(const std::string& url) {
  if (!Client::GameConfig::IsAbsoluteHttpUrl(url)) return false;
  if (url.rfind("https://", 0) == 0) return true;
  const std::string rest = url.substr(7);
  const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  // In "localhost:80@other" the real host follows the @, and the prefix test below would match the
  // wrong part.
  if (authority.find('@') != std::string::npos) return false;
  for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
    const std::string h = host;
    // The name must be the whole authority or be followed by a colon, so "localhost:8080" passes
    // and "localhost.other" does not.
    if (authority == h || authority.rfind(h + ":", 0) == 0) return true;
  }
  return false;
}

}  // namespace QiNiuTools
