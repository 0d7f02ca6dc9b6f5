#pragma once
// The parameter of the web-page windows: its first text is the page address,
// then name and value pairs for the page's query.

#include <string>
#include <vector>

namespace Client {

class WebUrlParam {
 public:
  std::vector<std::string> m_params;
  // The page is shown upright.
  bool isProtrait = false;
  // The pairs start a query ("?") rather than continue one ("&").
  bool isCombinParams = true;
  // The navigation bar is shown.
  bool isNeedNav = true;
};

}  // namespace Client
