#include "core/utils/CommonUtil.h"

#include "core/utils/LaunchPathUtils.h"
#include "engine/device/IHttpTransport.h"
#include "engine/scene/Log.h"

std::string CommonUtil::PercentEncode(std::string_view text) { return engine::UrlEscape(text); }

// An odd size means one address plus whole pairs: {"u", "k", "a b"} gives u?k=a%20b with
// isCombinParams, and u&k=a%20b without it, which suits an address that already has a query.
std::optional<std::string> CommonUtil::CreateURL(const std::vector<std::string>* paramList, bool isCombinParams) {
  if (!paramList || paramList->empty() || paramList->size() % 2 == 0) return std::nullopt;
  const std::vector<std::string>& p = *paramList;
  if (p.size() == 1) return p[0];
  std::string url = p[0];
  url += isCombinParams ? "?" : "&";
  for (size_t i = 1; i + 1 < p.size(); i += 2) {
    if (i > 1) url += "&";
    url += PercentEncode(p[i]) + "=" + PercentEncode(p[i + 1]);
  }
  engine::Log::Warning("url: " + p[0]);
  return url;
}

std::string CommonUtil::GetPersistentPath() { return "file://" + PathUtils::ArchivePath(); }
