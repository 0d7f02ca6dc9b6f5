#pragma once
// The base of everything a canvas draws: a colour, a material, whether it takes
// pointer hits, and a colour cross-fade (the tint that controls fade to, kept
// apart from the colour itself and multiplied with it when drawn).

#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

class Graphic : public SceneBehaviour {
 public:
  Color color() const { return m_Color; }
  virtual void set_color(Color c) { m_Color = c; }
  bool raycastTarget() const { return m_RaycastTarget; }
  void set_raycastTarget(bool v) { m_RaycastTarget = v; }
  // The material (an engine asset); null: the default UI material.
  Object* material() const { return material_.get(); }
  void set_material(Object* m) { material_ = Ref<Object>(m); }

  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }
  // The nearest enabled canvas at or above the graphic.
  Canvas* canvas() const;

  // The tint of the cross-fade (white when none ran), and the colour drawn.
  Color canvasRendererColor() const { return crossFade_; }
  void SetCanvasRendererColor(Color c) { crossFade_ = c; fadeTarget_ = c; fadeRemaining_ = 0; }
  Color drawColor() const;
  // Fades the tint to `target` over `duration` seconds of real time (or game
  // time when not ignoring the time scale); 0 applies it at once.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  bool crossFading() const { return fadeRemaining_ > 0; }

  // Whether a screen point hits this graphic (inside its rect; subclasses may refine).
  virtual bool Raycast(Vec2 screenPoint) const;

  // Layout and content change notices (subclasses with layout sizes mark their layout).
  virtual void SetLayoutDirty();
  virtual void SetVerticesDirty() { verticesDirty_ = true; }
  bool verticesDirty() const { return verticesDirty_; }
  void ClearVerticesDirty() { verticesDirty_ = false; }

  Color m_Color = Color::white();
  bool m_RaycastTarget = true;

 private:
  Routine Fade();
  Ref<Object> material_;
  Color crossFade_ = Color::white();
  Color fadeStart_ = Color::white();
  Color fadeTarget_ = Color::white();
  float fadeDuration_ = 0, fadeRemaining_ = 0;
  bool fadeIgnoreTimeScale_ = true;
  bool verticesDirty_ = true;
  RoutineHandle fadeRoutine_;
};

}  // namespace engine
