#pragma once
// URL building for the web-page windows and the two local folder URLs (launch layer).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CommonUtil {
 public:
  CommonUtil() = default;

  // element 0, then "?" (isCombinParams) or "&", then name=value pairs joined by
  // "&", names and values percent-encoded (RFC 3986). Nothing for a missing
  // array or an even number of elements; one element comes back unchanged.
  // Logs a warning with the address only (never the values).
  static std::optional<std::string> CreateURL(const std::vector<std::string>* paramList, bool isCombinParams);
  static std::optional<std::string> CreateURL(const std::vector<std::string>& paramList, bool isCombinParams) {
    return CreateURL(&paramList, isCombinParams);
  }
  static std::string GetBaseDataURL() { return "file:///android_asset"; }
  static std::string GetPersistentPath();

  // Every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) as %XX.
  static std::string PercentEncode(std::string_view text);
};
