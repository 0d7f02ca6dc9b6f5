/*
 * Derives UI scale figures from the current window root's canvas scaler and the screen size,
 * reading both afresh on each call. Without a scaler the getters fall back to fixed sizes and a
 * match of 0, so the figures can still be worked out.
 */
#include "ui/ResolutionUtils.h"

#include <cmath>

#include "engine/base/Math.h"
#include "engine/device/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/WindowRoot.h"

namespace Client {

namespace {
constexpr float kDefaultWidth = 1334, kDefaultHeight = 750;

float ScreenWidth() { return static_cast<float>(engine::Screen::width()); }
float ScreenHeight() { return static_cast<float>(engine::Screen::height()); }
}  // namespace

engine::CanvasScaler* ResolutionUtils::Scaler() {
  WindowRoot* root = WindowRoot::Current();
  return root ? root->canvasScaler.get() : nullptr;
}

float ResolutionUtils::ReferenceWidth() {
  engine::CanvasScaler* s = Scaler();
  return s ? s->referenceResolution().x : kDefaultWidth;
}

float ResolutionUtils::ReferenceHeight() {
  engine::CanvasScaler* s = Scaler();
  return s ? s->referenceResolution().y : kDefaultHeight;
}

float ResolutionUtils::matchWidthOrHeight() {
  engine::CanvasScaler* s = Scaler();
  return s ? s->matchWidthOrHeight() : 0.0f;
}

float ResolutionUtils::scaleFactor() {
  const float rw = ReferenceWidth(), rh = ReferenceHeight();
  const float sw = ScreenWidth(), sh = ScreenHeight();
  // No sensible ratio without sizes: keep the canvas unscaled.
  if (rw <= 0 || rh <= 0 || sw <= 0 || sh <= 0) return 1.0f;
  // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 give 1 and -1, and
  // a match of 0.5 gives 0, so the factor is 1.
  const float logWidth = std::log2(sw / rw);
  const float logHeight = std::log2(sh / rh);
  const float blended = engine::Mathf::LerpUnclamped(logWidth, logHeight, matchWidthOrHeight());
  // kLogBase must stay 2 to undo the log2 above.
  return std::pow(kLogBase, blended);
}

float ResolutionUtils::ScalerResolutionX() {
  const float sw = ScreenWidth();
  // With match 1, reference width 1334 and screen width 2668 this is 0.5; with match 0 it is 0.
  return sw > 0 ? matchWidthOrHeight() * (ReferenceWidth() / sw) : 0.0f;
}

float ResolutionUtils::ScalerResolutionY() {
  const float sh = ScreenHeight();
  return sh > 0 ? matchWidthOrHeight() * (ReferenceHeight() / sh) : 0.0f;
}

void ResolutionUtils::set_ScreenCanDarken(bool canDarken) {
  engine::Screen::set_sleepTimeout(canDarken ? engine::SleepTimeout::SystemSetting
                                             : engine::SleepTimeout::NeverSleep);
}

}  // namespace Client
