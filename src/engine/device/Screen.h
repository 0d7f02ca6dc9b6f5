#pragma once
// The screen size in pixels and its density, set by the host (the window, the
// test host); 1334 x 750 until told otherwise. Also whether the screen may dim
// and sleep: headless it is only stored, a window backend applies it.

#include <atomic>

namespace engine {

// Sleep settings of the screen: never sleep, or follow the system's setting.
enum class SleepTimeout { NeverSleep = -1, SystemSetting = -2 };

class Screen {
 public:
  static int width() { return width_().load(); }
  static int height() { return height_().load(); }
  static float dpi() { return dpi_().load(); }
  static void SetResolution(int w, int h) {
    width_().store(w);
    height_().store(h);
  }
  static void set_dpi(float d) { dpi_().store(d); }
  static SleepTimeout sleepTimeout() { return sleep_().load(); }
  static void set_sleepTimeout(SleepTimeout t) { sleep_().store(t); }
  static void Reset() {
    SetResolution(1334, 750);
    set_dpi(326.0f);
    set_sleepTimeout(SleepTimeout::SystemSetting);
  }

 private:
  static std::atomic<int>& width_() { static std::atomic<int> v{1334}; return v; }
  static std::atomic<int>& height_() { static std::atomic<int> v{750}; return v; }
  static std::atomic<float>& dpi_() { static std::atomic<float> v{326.0f}; return v; }
  static std::atomic<SleepTimeout>& sleep_() {
    static std::atomic<SleepTimeout> v{SleepTimeout::SystemSetting};
    return v;
  }
};

}  // namespace engine
