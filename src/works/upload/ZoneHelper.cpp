/*
 * Gives the zone of a bucket from the run's cache or from the zone query. On a hit QueryZone runs
 * the action before it returns; on a miss the action runs from the request's callback, after
 * ZoneOfAnswer has read the text and the zone is cached. Failures are not cached, so the next
 * lookup asks again.
 */
#include "works/upload/ZoneHelper.h"

#include <exception>

#include "base/LogUtils.h"
#include "net/NetWorkManager.h"
#include "core/utils/CommonUtil.h"
#include "works/upload/CloudSettings.h"

namespace QiNiuTools {

std::unordered_map<std::string, Zone>& ZoneHelper::zoneCache() {
  static std::unordered_map<std::string, Zone> cache;
  return cache;
}

std::optional<Zone> ZoneHelper::ZoneOfAnswer(const std::string& text) {
  const auto info = ZoneInfo::Parse(text);
  if (!info) return std::nullopt;
  const std::string iovip = info->io.src.main.empty() ? std::string() : info->io.src.main.front();
  // The region's fixed hosts come first and the answer's hosts are laid over them. RsHost, RsfHost
  // and ApiHost stay as the region gives them; assigning the whole zone later would wipe the
  // answer's hosts. Without an io host the region falls back to east China.
  Zone zone = Zone::ByIovipHost(iovip);
  zone.SrcUpHosts = info->up.src.main;
  zone.CdnUpHosts = info->up.acc.main;
  zone.IovipHost = iovip;
  return zone;
}

void ZoneHelper::QueryZone(const std::string& accessKey, const std::string& bucket, ZoneAction action,
                           FailedAction failed) {
  const std::string cacheKey = accessKey + ":" + bucket;
  if (auto it = zoneCache().find(cacheKey); it != zoneCache().end()) {
    if (action) action(it->second);
    return;
  }
  auto fail = [failed](const std::string& why) {
    LogUtils::LogError("ZoneHelper Error! " + why);
    if (failed) failed();
  };
  try {
    const std::string base = CloudSettings::Current().ZoneQueryUrl();
    if (!CloudSettings::IsAllowedAddress(base)) {
      fail("the zone-query address is neither https nor http to a loopback host");
      return;
    }
    // Both values are encoded so that a "&" or "=" inside one cannot split the query.
    const std::string url = base + "/v2/query?ak=" + CommonUtil::PercentEncode(accessKey) +
                            "&bucket=" + CommonUtil::PercentEncode(bucket);
    auto request = NetWorkManager::CreateMessage(
        Client::Framework::HttpKitMethod::Get, url,
        [cacheKey, action, fail](const std::string& body) {
          const auto zone = ZoneOfAnswer(body);
          if (!zone) {
            fail("the zone answer cannot be read");
            return;
          }
          // Stored before the action runs, so a lookup of the same bucket made from inside the
          // action is already a hit.
          zoneCache()[cacheKey] = *zone;
          if (action) action(*zone);
        },
        [fail] { fail("the zone query failed"); });
    request->Send();
  } catch (const std::exception& e) {
    LogUtils::LogException(e);
    if (failed) failed();
  }
}

}  // namespace QiNiuTools
