#pragma once
// Sets the scale factor of its canvas from the screen size: constant, or scaled
// with the screen against a reference resolution, matching width, height or a
// blend of both (logarithmic).

#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

class CanvasScaler : public SceneBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode() const { return m_UiScaleMode; }
  void set_uiScaleMode(ScaleMode m) { m_UiScaleMode = m; Handle(); }
  Vec2 referenceResolution() const { return m_ReferenceResolution; }
  void set_referenceResolution(Vec2 r) { m_ReferenceResolution = r; Handle(); }
  ScreenMatchMode screenMatchMode() const { return m_ScreenMatchMode; }
  void set_screenMatchMode(ScreenMatchMode m) { m_ScreenMatchMode = m; Handle(); }
  float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
  void set_matchWidthOrHeight(float v) { m_MatchWidthOrHeight = Mathf::Clamp01(v); Handle(); }
  float scaleFactor() const { return m_ScaleFactor; }
  void set_scaleFactor(float f) { m_ScaleFactor = f; Handle(); }
  float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
  void set_referencePixelsPerUnit(float v) { m_ReferencePixelsPerUnit = v; }

  // The scale factor for a screen of the given size.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;
  // Applies the scale factor to the canvas on the same object.
  void Handle();
  void OnEnabled() override { Handle(); }

  ScaleMode m_UiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 m_ReferenceResolution{1334, 750};
  ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float m_MatchWidthOrHeight = 0;
  float m_ScaleFactor = 1;
  float m_ReferencePixelsPerUnit = 100;
};

}  // namespace engine
