#pragma once
// A storage region with its hosts, the fixed regions of the settings' table,
// and the zone-query answer (records named after its JSON keys).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QiNiuTools {

class Zone {
 public:
  std::string RsHost;
  std::string RsfHost;
  std::string ApiHost;
  std::string IovipHost;
  std::vector<std::string> SrcUpHosts;
  std::vector<std::string> CdnUpHosts;

  static Zone ZONE_CN_East();
  static Zone ZONE_CN_North();
  static Zone ZONE_CN_South();
  static Zone ZONE_US_North();
  static Zone ZONE_AS_Singapore();
  // The region an io host names: "z1" north China, "z2" south China, "na0"
  // North America, "as0" Singapore (tested in this order), else east China.
  static Zone ByIovipHost(const std::string& iovipHost);
};

struct UpDomain {
  std::vector<std::string> main;
  std::vector<std::string> backup;
  std::string info;
};
struct Src {
  std::vector<std::string> main;
};
struct Io {
  Src src;
};
struct Up {
  UpDomain acc, oldacc, src, oldsrc;
};
struct ZoneInfo {
  int32_t ttl = 0;
  Io io;
  Up up;

  // None unless the text is a JSON object whose present keys hold values of
  // their record's kinds (arrays of texts, texts, an integer ttl).
  static std::optional<ZoneInfo> Parse(const std::string& text);
};

}  // namespace QiNiuTools
