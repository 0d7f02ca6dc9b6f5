/*
 * Builds Zone values from the settings' region table and turns a zone-query answer into a
 * ZoneInfo. Parse works through the small readers, and the first one to return false makes the
 * whole result nullopt, so a half-filled record does not reach the caller. The fixed regions and
 * ByIovipHost all go through FromRegion.
 */
#include "works/upload/Zone.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "works/upload/CloudSettings.h"

namespace QiNiuTools {

namespace {

// The hosts are copied out of the table, so a caller such as ZoneHelper can overwrite fields of
// its Zone without changing the settings.
Zone FromRegion(const char* name) {
  const RegionHosts& r = CloudSettings::Current().Region(name);
  Zone z;
  z.RsHost = r.RsHost;
  z.RsfHost = r.RsfHost;
  z.ApiHost = r.ApiHost;
  z.IovipHost = r.IovipHost;
  z.SrcUpHosts = r.SrcUpHosts;
  z.CdnUpHosts = r.CdnUpHosts;
  return z;
}

using Json = nlohmann::json;

// Each reader: false for a value of the wrong kind; a missing key or null leaves the field.
bool ReadTexts(const Json& j, const char* key, std::vector<std::string>& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_array()) return false;
  // Texts ahead of a wrong element have already been added to out when this returns false, so out
  // is usable only after true.
  for (const Json& v : *it) {
    if (!v.is_string()) return false;
    out.push_back(v.get<std::string>());
  }
  return true;
}

bool ReadText(const Json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// The object under key (null when absent); false for a value that is no object.
bool Child(const Json& j, const char* key, const Json*& out) {
  // Clearing out first lets the caller tell the two true results apart: null means absent,
  // anything else is the object. The pointer leads into j and is valid only while j lives
  // unchanged.
  out = nullptr;
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_object()) return false;
  out = &*it;
  return true;
}

bool ReadUpDomain(const Json& up, const char* key, UpDomain& out) {
  const Json* d = nullptr;
  if (!Child(up, key, d)) return false;
  if (!d) return true;
  return ReadTexts(*d, "main", out.main) && ReadTexts(*d, "backup", out.backup) && ReadText(*d, "info", out.info);
}

}  // namespace

Zone Zone::ZONE_CN_East() { return FromRegion(CloudSettings::kCnEast); }
Zone Zone::ZONE_CN_North() { return FromRegion(CloudSettings::kCnNorth); }
Zone Zone::ZONE_CN_South() { return FromRegion(CloudSettings::kCnSouth); }
Zone Zone::ZONE_US_North() { return FromRegion(CloudSettings::kUsNorth); }
Zone Zone::ZONE_AS_Singapore() { return FromRegion(CloudSettings::kAsSingapore); }

Zone Zone::ByIovipHost(const std::string& iovipHost) {
  // The marks are searched anywhere in the text and the first hit wins, so a host holding both
  // "z1" and "na0" counts as north China. An empty host matches none and ends at east China.
  if (iovipHost.find("z1") != std::string::npos) return ZONE_CN_North();
  if (iovipHost.find("z2") != std::string::npos) return ZONE_CN_South();
  if (iovipHost.find("na0") != std::string::npos) return ZONE_US_North();
  if (iovipHost.find("as0") != std::string::npos) return ZONE_AS_Singapore();
  return ZONE_CN_East();
}

std::optional<ZoneInfo> ZoneInfo::Parse(const std::string& text) {
  // The false argument turns off exceptions, so broken text comes back as a discarded value for
  // the next line to test.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  ZoneInfo info;
  if (auto ttl = j.find("ttl"); ttl != j.end() && !ttl->is_null()) {
    if (!ttl->is_number_integer()) return std::nullopt;
    // The parser stores a number without a minus sign as unsigned, so that branch needs only the
    // upper bound, compared in 64 bits before any narrowing. 3000000000 is refused, while -1 takes
    // the signed branch and passes.
    if (ttl->is_number_unsigned() ? ttl->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                                  : (ttl->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                     ttl->get<int64_t>() > std::numeric_limits<int32_t>::max()))
      return std::nullopt;
    info.ttl = static_cast<int32_t>(ttl->get<int64_t>());
  }
  const Json* io = nullptr;
  if (!Child(j, "io", io)) return std::nullopt;
  if (io) {
    const Json* src = nullptr;
    if (!Child(*io, "src", src)) return std::nullopt;
    if (src && !ReadTexts(*src, "main", info.io.src.main)) return std::nullopt;
  }
  const Json* up = nullptr;
  if (!Child(j, "up", up)) return std::nullopt;
  // An answer without "up" is accepted and leaves the host lists empty. It is UpHost that later
  // reports a missing accelerated host.
  if (up && !(ReadUpDomain(*up, "acc", info.up.acc) && ReadUpDomain(*up, "oldacc", info.up.oldacc) &&
              ReadUpDomain(*up, "src", info.up.src) && ReadUpDomain(*up, "oldsrc", info.up.oldsrc)))
    return std::nullopt;
  return info;
}

}  // namespace QiNiuTools
