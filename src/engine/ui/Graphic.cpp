/*
 * Works out a graphic's drawn colour, hit area and tint fade. CrossFadeColor stores the start,
 * goal and duration in members, and the Fade routine moves crossFade_ along them once per frame.
 * Starting a fade stops the previous routine, so two never write the tint together.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtil.h"

namespace engine {

Canvas* Graphic::canvas() const {
  for (const SceneObject* p = &sceneObject(); p; p = p->parentObject())
    if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

Color Graphic::drawColor() const {
  Color c = m_Color * crossFade_;
  c.a *= CanvasGroup::AlphaOf(sceneObject());
  return c;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  if (!useRGB && !useAlpha) return;
  Color goal = target;
  // An alpha-only fade keeps the current RGB, so the white that CrossFadeAlpha passes has no
  // effect.
  if (!useRGB) goal = Color(crossFade_.r, crossFade_.g, crossFade_.b, target.a);
  if (!useAlpha) goal.a = crossFade_.a;
  if (fadeRoutine_.running()) StopRoutine(fadeRoutine_);
  if (duration <= 0 || !isActiveAndEnabled()) {
    SetCanvasRendererColor(goal);
    return;
  }
  // Starting from the present tint lets a fade interrupt another without a jump.
  fadeStart_ = crossFade_;
  fadeTarget_ = goal;
  fadeDuration_ = duration;
  fadeRemaining_ = duration;
  fadeIgnoreTimeScale_ = ignoreTimeScale;
  fadeRoutine_ = StartRoutine(Fade());
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

Routine Graphic::Fade() {
  while (fadeRemaining_ > 0) {
    co_await NextFrame();
    fadeRemaining_ -= fadeIgnoreTimeScale_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // With 0.2 s left of 0.5 s, t is 0.6. If SetCanvasRendererColor cleared the remaining time
    // meanwhile, t is 1 and the tint lands on the colour set there.
    const float t = fadeRemaining_ <= 0 ? 1.0f : 1.0f - fadeRemaining_ / fadeDuration_;
    crossFade_ = Color::Lerp(fadeStart_, fadeTarget_, t);
  }
  fadeRemaining_ = 0;
  crossFade_ = fadeTarget_;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
  auto* rt = rectTransform();
  if (!rt) return false;
  return RectUtil::RectangleContainsScreenPoint(*rt, screenPoint);
}

void Graphic::SetLayoutDirty() {
  if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

}  // namespace engine
