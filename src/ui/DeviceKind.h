#pragma once
// Whether the device is a tablet. The platform layer, which sits above the
// window framework, installs its answer at start; until then (and after an
// empty install) the device counts as a phone. Main thread.

#include <functional>

namespace Client {

class DeviceKind {
 public:
  DeviceKind() = delete;

  static bool IsPad();
  static void Install(std::function<bool()> isPad);
};

}  // namespace Client
