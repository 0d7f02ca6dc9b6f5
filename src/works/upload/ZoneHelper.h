#pragma once
// The storage region of a bucket, cached for the run under the access key, a
// colon and the bucket name. A lookup not in the cache asks the zone query
// (GET <zone-query address>/v2/query?ak=&bucket=); every lookup started
// before an answer came asks on its own. Exactly one of the two actions runs
// for each lookup: found with the zone, or failed (a failed or unreadable
// answer, an address the settings do not allow) after an error line.

#include <functional>
#include <string>
#include <unordered_map>

#include "works/upload/Zone.h"

namespace QiNiuTools {

class ZoneHelper {
 public:
  using ZoneAction = std::function<void(const Zone&)>;
  using FailedAction = std::function<void()>;

  static void QueryZone(const std::string& accessKey, const std::string& bucket, ZoneAction action,
                        FailedAction failed = nullptr);
  // The zone of a zone-query answer's text; none when it cannot be read.
  static std::optional<Zone> ZoneOfAnswer(const std::string& text);

  static std::unordered_map<std::string, Zone>& zoneCache();
};

}  // namespace QiNiuTools
