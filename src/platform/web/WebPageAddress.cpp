/*
 * Turns a window's parameter array into the address to load and makes the user agent for a page,
 * keeping the login token out of both when TrustedPages does not list the page.
 */
#include "platform/web/WebPageAddress.h"

#include <cctype>

#include "base/LogManager.h"
#include "config/data/TrustedPages.h"
#include "core/utils/CommonUtil.h"
#include "engine/kits/WebViewKit.h"

namespace Client::Web {

std::vector<std::string> WebPageAddress::TrustedParams(const std::vector<std::string>& params) {
  if (params.size() < 3 || TrustedPages::IsTrusted(params[0])) return params;
  std::vector<std::string> kept{params[0]};
  // Element 0 is the base, then keys and values alternate. For an unlisted base, {base, "token",
  // "T", "id", "7"} becomes {base, "id", "7"}.
  for (size_t i = 1; i + 1 < params.size(); i += 2) {
    if (params[i] == kTokenKey) {
      LogManager::LogWarning("the pair \"token\" is not sent to the page " +
                             engine::WebViewKit::WithoutQuery(params[0]) + ": it is not one of ours");
      continue;
    }
    kept.push_back(params[i]);
    kept.push_back(params[i + 1]);
  }
  // An even count means a last element without a partner, which the loop never reaches: {base,
  // "id", "7", "x"} keeps its "x" here.
  if (params.size() % 2 == 0) kept.push_back(params.back());  // keeps an even array even
  return kept;
}

std::optional<std::string> WebPageAddress::Build(const std::vector<std::string>& params, bool isCombinParams) {
  return CommonUtil::CreateURL(TrustedParams(params), isCombinParams);
}

std::string WebPageAddress::UserAgent(const std::string& baseAgent, const std::string& page, const std::string& token) {
  std::string agent = baseAgent + kAppSuffix;
  if (TrustedPages::IsTrusted(page)) agent += " token/" + token;
  return agent + kPackageType;
}

bool WebPageAddress::IsServerPage(const std::string& address) {
  std::string lower = address;
  // std::tolower is undefined for negative values, so bytes above 127 must pass through unsigned
  // char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("http") != std::string::npos;
}

}  // namespace Client::Web
