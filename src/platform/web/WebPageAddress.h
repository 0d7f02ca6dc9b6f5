#pragma once
// The address and the browser user agent a web window gives a page.
//
// The login token goes only to the client's own pages (TrustedPages): a
// parameter whose base address is not ours loses its "token" pairs (logged by
// key, never by value) before the address is built; the agent names the user
// (" token/" + token) only for our pages.

#include <optional>
#include <string>
#include <vector>

#include "ui/WebUrlParam.h"

namespace Client::Web {

class WebPageAddress {
 public:
  static constexpr const char* kTokenKey = "token";
  static constexpr const char* kAppSuffix = " mirvexapp";
  static constexpr const char* kPackageType = " system/prod";

  // The array without its token pairs when the base is not a trusted page.
  static std::vector<std::string> TrustedParams(const std::vector<std::string>& params);
  // The address of the parameter (CommonUtil.CreateURL over TrustedParams);
  // nothing for an array that gives no address.
  static std::optional<std::string> Build(const std::vector<std::string>& params, bool isCombinParams);
  static std::optional<std::string> Build(const WebUrlParam& param) {
    return Build(param.m_params, param.isCombinParams);
  }
  // "<base> mirvexapp token/<token> system/prod" for a trusted page,
  // "<base> mirvexapp system/prod" for any other.
  static std::string UserAgent(const std::string& baseAgent, const std::string& page, const std::string& token);
  // A server page: "http" anywhere in the lower-cased address (so "HTTPS://..."
  // too; any other address is a local page).
  static bool IsServerPage(const std::string& address);
};

}  // namespace Client::Web
