#pragma once
// The parameter of the web-page windows: its first text is the page address.

#include <string>
#include <vector>

namespace Client {

class WebUrlParam {
 public:
  std::vector<std::string> m_params;
};

}  // namespace Client
