#pragma once
// The client's one way into the sharing kit: shares, the installed checks of
// WeChat and QQ, and WeChat mini programs. A static class without state.

#include <string>

namespace Client {

class ShareManeger {
 public:
  // OLD: the pay mini program; NEW: the works mini program.
  enum class MiniProgram : int { OLD = 0, NEW = 1 };

  ShareManeger() = delete;

  // Opens the mini program; gives true whatever the kit does.
  static bool OpenMiniProgram(MiniProgram miniProgram);
};

}  // namespace Client
