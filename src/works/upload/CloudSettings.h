#pragma once
// Where the upload client talks to the storage service: the zone-query
// address and the fixed region table, from the element "cloudstorage" of
// game.xml (the server override applies to the address).
//
// Addresses the client sends to must be https, or http to a loopback host.

#include <map>
#include <string>
#include <vector>

namespace QiNiuTools {

struct RegionHosts {
  std::string RsHost, RsfHost, ApiHost, IovipHost;
  std::vector<std::string> SrcUpHosts, CdnUpHosts;
};

class CloudSettings {
 public:
  // The region names of the table.
  static constexpr const char* kCnEast = "CN_East";
  static constexpr const char* kCnNorth = "CN_North";
  static constexpr const char* kCnSouth = "CN_South";
  static constexpr const char* kUsNorth = "US_North";
  static constexpr const char* kAsSingapore = "AS_Singapore";

  // Loaded from game.xml on first use.
  static CloudSettings& Current();
  // Reads the element from the file; what it lacks keeps the built-in defaults. False when the file cannot be read.
  bool Load(const std::string& gameXmlPath);

  // The zone-query address with the server override applied.
  std::string ZoneQueryUrl() const;
  const RegionHosts& Region(const std::string& name) const;

  // https, or http to 127.0.0.1, localhost or [::1].
  static bool IsAllowedAddress(const std::string& url);

  std::string zoneQueryUrl = "https://uc.cloud.invalid";
  std::map<std::string, RegionHosts> regions = DefaultRegions();

 private:
  static std::map<std::string, RegionHosts> DefaultRegions();
};

}  // namespace QiNiuTools
