#pragma once
// The desktop web windows ("Kelmarks/UI/Main/WebPCMacUrlPanel" and
// "Kelmarks/UI/Main/WebPCMacNoNavlPanel"): plain windows, with no fields and no
// behaviour of their own in this client.

#include "ui/WWindow.h"

namespace Client::Web {

class WebPCMacUrlPanel : public WWindow {
 public:
  static constexpr const char* kTypeName = "Client.WebPCMacUrlPanel";
};

class WebPCMacNoNavlPanel : public WWindow {
 public:
  static constexpr const char* kTypeName = "Client.WebPCMacNoNavlPanel";
};

}  // namespace Client::Web
