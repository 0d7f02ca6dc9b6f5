/*
 * Turns the screen size into one scale factor and hands it, with the reference pixels per unit, to
 * the canvas on the same object, provided that is a root canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
  switch (m_UiScaleMode) {
    case ScaleMode::ConstantPixelSize:
    case ScaleMode::ConstantPhysicalSize:
      return m_ScaleFactor;
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  if (m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
  const float rx = w / m_ReferenceResolution.x, ry = h / m_ReferenceResolution.y;
  switch (m_ScreenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(rx, ry);
    case ScreenMatchMode::Shrink: return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blending logarithms lets opposite ratios cancel out: rx 2 and ry 0.5 at a match of 0.5 give
  // logs 1 and -1, so 2^0 = 1, where a linear blend would give 1.25.
  const float logW = std::log2(rx), logH = std::log2(ry);
  return std::pow(2.0f, Mathf::LerpUnclamped(logW, logH, m_MatchWidthOrHeight));
}

void CanvasScaler::Handle() {
  auto* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  canvas->set_scaleFactor(ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
  canvas->set_referencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

}  // namespace engine
