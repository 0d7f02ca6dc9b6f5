#pragma once
// The gesture switch of the debug overlays. Made on the application's object
// in debug builds, it adds the log console, the debug panel and the frame-rate
// display there and hides them. Each frame (debug builds only) it counts taps
// made while exactly two touches are on the screen (the primary pointer
// released): the first counted tap starts a 4-second window, a tap later than
// that resets the count, and the eleventh tap within the window flips the
// overlays (the first flip hides them again, the second shows them).

#include "engine/scene/SceneBehaviour.h"

namespace Client {

class ClientDebug : public engine::SceneBehaviour {
 public:
  // Release builds: enabling does nothing. Otherwise switches the overlays of
  // this object that exist on or off.
  void SetDebugActive(bool bActive);

  void OnCreate() override;
  void OnFrame() override;
  // One counted tap at `now` (seconds since start-up).
  void CountTap(float now);

  bool m_DebugDisplayState = false;
  int clickCount = 0;
  float startTime = 0;
};

}  // namespace Client
