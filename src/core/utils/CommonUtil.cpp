#include "core/utils/CommonUtil.h"

#include "engine/scene/Log.h"
#include "resource/LaunchPathUtils.h"

std::string CommonUtil::PercentEncode(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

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
