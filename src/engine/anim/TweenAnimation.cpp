/*
 * Animates one property of the component's object between two stored values. Start runs a tween
 * over a progress from 0 to 1, and its steps go through Apply, which eases the progress, blends
 * the values and writes the result. m_Progress outlives the tween, so a new play continues from
 * where the last one stopped.
 */
#include "engine/anim/TweenAnimation.h"

#include <cmath>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Vec4 Lerp4(Vec4 a, Vec4 b, float k) {
  return {Mathf::LerpUnclamped(a.x, b.x, k), Mathf::LerpUnclamped(a.y, b.y, k), Mathf::LerpUnclamped(a.z, b.z, k),
          Mathf::LerpUnclamped(a.w, b.w, k)};
}

// Returns false, changing nothing, when the object has no component that fits the type.
bool ApplyBuiltIn(TweenAnimation& a, TweenAnimationType type, Vec4 v) {
  Transform& t = a.transform();
  switch (type) {
    case TweenAnimationType::LocalMove: t.set_localPosition({v.x, v.y, v.z}); return true;
    case TweenAnimationType::Move: t.set_position({v.x, v.y, v.z}); return true;
    case TweenAnimationType::Scale: t.set_localScale({v.x, v.y, v.z}); return true;
    case TweenAnimationType::LocalRotate: t.set_localEulerAngles({v.x, v.y, v.z}); return true;
    case TweenAnimationType::AnchorPos:
      if (auto* rt = dynamic_cast<RectTransform*>(&t)) {
        rt->set_anchoredPosition({v.x, v.y});
        return true;
      }
      return false;
    // Only the first component found is changed, in the order tested here, and v.x alone is used,
    // as the alpha.
    case TweenAnimationType::Fade:
      if (auto* g = a.GetComponent<Graphic>()) {
        Color c = g->color();
        c.a = v.x;
        g->set_color(c);
        return true;
      }
      if (auto* cg = a.GetComponent<CanvasGroup>()) {
        cg->set_alpha(v.x);
        return true;
      }
      if (auto* s = a.GetComponent<SpriteRenderer>()) {
        Color c = s->color();
        c.a = v.x;
        s->set_color(c);
        return true;
      }
      return false;
    case TweenAnimationType::Color:
      if (auto* g = a.GetComponent<Graphic>()) {
        g->set_color({v.x, v.y, v.z, v.w});
        return true;
      }
      if (auto* s = a.GetComponent<SpriteRenderer>()) {
        s->set_color({v.x, v.y, v.z, v.w});
        return true;
      }
      return false;
  }
  return false;
}

}  // namespace

void TweenAnimation::Apply(float progress) {
  m_Progress = std::clamp(progress, 0.0f, 1.0f);
  const Vec4 v = Lerp4(m_From, m_To, EaseEvaluate(m_Ease, m_Progress));
  ApplyBuiltIn(*this, m_Type, v);
}

void TweenAnimation::Start(float endProgress) {
  m_Tween.Kill();
  const float from = m_Progress;
  // The playing time shrinks with the distance left: from 0.25 to 1 with a duration of 2 takes
  // 0.75 * 2 = 1.5 seconds.
  const float span = std::fabs(endProgress - from);
  // Shows the current progress at once, without waiting for the delay.
  Apply(from);
  Ref<TweenAnimation> self(this);
  m_Tween = Tweens::Progress(
      [self, from, endProgress](float k) {
        if (auto* a = self.get()) a->Apply(Mathf::LerpUnclamped(from, endProgress, k));
      },
      m_Duration * span);
  // Linear, because Apply already applies m_Ease; another ease here would bend the curve twice.
  m_Tween.SetEase(Ease::Linear).SetDelay(m_Delay).SetIgnoreTimeScale(m_IgnoreTimeScale);
  Tweens::Bind(m_Tween, *this);
}

void TweenAnimation::PlayForward() { Start(1.0f); }
void TweenAnimation::PlayBackwards() { Start(0.0f); }

void TweenAnimation::Rewind() {
  // Killed first, or the tween's next step would overwrite the progress set here.
  m_Tween.Kill();
  Apply(0.0f);
}

void TweenAnimation::GotoEnd() {
  m_Tween.Kill();
  Apply(1.0f);
}

void TweenAnimation::Kill() { m_Tween.Kill(); }

void TweenAnimation::OnDestroyed() { m_Tween.Kill(); }

}  // namespace engine
