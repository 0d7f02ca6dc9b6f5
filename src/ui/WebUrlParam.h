#pragma once
// The parameter of the web-page windows: the page address followed by key and
// value pairs, how the pairs join the address, the window's bar and music
// switches, and the caller's callbacks for the page's close commands.

#include <functional>
#include <string>
#include <vector>

namespace Client {

class WebUrlParam {
 public:
  // The base address, then key and value alternately.
  std::vector<std::string> m_params;
  bool isProtrait = false;
  // true: the pairs follow the base after "?"; false: after "&".
  bool isCombinParams = true;
  // The video address of the lesson section that opened a programming page.
  std::string ideVideoUrl;
  bool isNeedNav = true;
  bool isExitNeedPlayAudio = false;
  std::function<void()> CloseCallBack;
  std::function<void()> RefreshCallBack;
};

}  // namespace Client
