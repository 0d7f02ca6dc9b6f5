#pragma once
// The process-wide signals.

#include "core/Signal.h"

namespace Client {

class GlobalEvent {
 public:
  // Nothing in the client listens to it or calls it; kept for the script package.
  inline static Signal<> OnAuthRefreshUserInfoEvent;
  // Called when a web page window is hidden; the works panels refresh their lists.
  inline static Signal<> OnBackToAppEvent;
};

}  // namespace Client
