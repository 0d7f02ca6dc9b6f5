#pragma once
// Screen-to-UI scale figures read from the root canvas scaler and the screen
// size, and whether the screen may dim and sleep.

namespace engine {
class CanvasScaler;
}

namespace Client {

class ResolutionUtils {
 public:
  static constexpr float kLogBase = 2.0f;

  // The scaler's reference resolution (1334 x 750 without a window root).
  static float ReferenceWidth();
  static float ReferenceHeight();
  // 0 matches the width, 1 the height.
  static float matchWidthOrHeight();
  // The canvas scale factor: the logarithmic blend of the width and height ratios.
  static float scaleFactor();
  static float ScalerResolutionX();
  static float ScalerResolutionY();
  // True: the screen dims and sleeps by the system setting; false: it never sleeps.
  static void set_ScreenCanDarken(bool canDarken);

 private:
  static engine::CanvasScaler* Scaler();
};

}  // namespace Client
