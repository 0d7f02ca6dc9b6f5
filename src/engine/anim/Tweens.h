#pragma once
// Making tweens: one call per animated property, returning a handle to chain
// settings on, e.g.
//   Tweens::LocalMove(tr, {0, 1, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(done);
// Every tween runs from the value its target has when it starts (after its
// delay) to the given end value, with Ease::OutQuad unless told otherwise.
// Tweens on a component are tied to it: they end quietly once it is destroyed
// and Tweens::KillTarget(&component) finds them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenManager.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class Text;
class CanvasGroup;
class ScrollRect;
class SpriteRenderer;

// How a rotation by Euler angles travels.
enum class RotateMode {
  Fast,           // the short way on each axis (never more than 180 degrees)
  FastBeyond360,  // the full angle between the start and the end values
};

class Tweens {
 public:
  // ---- transforms ----
  static TweenHandle Move(Transform& t, Vec3 to, float duration);
  static TweenHandle MoveX(Transform& t, float to, float duration);
  static TweenHandle MoveY(Transform& t, float to, float duration);
  static TweenHandle MoveZ(Transform& t, float to, float duration);
  static TweenHandle LocalMove(Transform& t, Vec3 to, float duration);
  static TweenHandle LocalMoveX(Transform& t, float to, float duration);
  static TweenHandle LocalMoveY(Transform& t, float to, float duration);
  static TweenHandle LocalMoveZ(Transform& t, float to, float duration);
  static TweenHandle Scale(Transform& t, Vec3 to, float duration);
  static TweenHandle Scale(Transform& t, float to, float duration);
  // World rotation to Euler angles; LocalRotate for the local rotation.
  static TweenHandle Rotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
  // World rotation to a quaternion, the short way (spherical interpolation).
  static TweenHandle RotateQuaternion(Transform& t, Quat to, float duration);
  static TweenHandle LocalRotateQuaternion(Transform& t, Quat to, float duration);

  // ---- user interface ----
  static TweenHandle AnchorPos(RectTransform& t, Vec2 to, float duration);
  static TweenHandle AnchorPosX(RectTransform& t, float to, float duration);
  static TweenHandle AnchorPosY(RectTransform& t, float to, float duration);
  static TweenHandle SizeDelta(RectTransform& t, Vec2 to, float duration);
  static TweenHandle Color(Graphic& g, engine::Color to, float duration);
  static TweenHandle Fade(Graphic& g, float alpha, float duration);
  static TweenHandle Fade(CanvasGroup& g, float alpha, float duration);
  static TweenHandle FillAmount(Graphic& image, float to, float duration);
  // Normalised scroll position (0..1 on each axis).
  static TweenHandle ScrollPosition(ScrollRect& s, Vec2 to, float duration);
  static TweenHandle ScrollHorizontal(ScrollRect& s, float to, float duration);
  static TweenHandle ScrollVertical(ScrollRect& s, float to, float duration);
  // Types `text` into the label one UTF-16 unit after another: at progress k the
  // first floor(k * n) units show (n counted over the whole text). With rich
  // text, tags appear whole and open tags are closed, so the label stays valid.
  static TweenHandle Typing(Text& label, std::string text, float duration, bool richText = true);

  // ---- sprites ----
  static TweenHandle Color(SpriteRenderer& s, engine::Color to, float duration);
  static TweenHandle Fade(SpriteRenderer& s, float alpha, float duration);

  // ---- anything ----
  static TweenHandle Float(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  static TweenHandle Vector3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
  static TweenHandle ColorTo(std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                             engine::Color to, float duration);
  // Progress 0..1 (eased) handed to `apply` each frame.
  static TweenHandle Progress(std::function<void(float)> apply, float duration);

  // Calls fn after `delay` seconds of game time (real time when ignoreTimeScale).
  static TweenHandle DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);
  static SequenceHandle NewSequence();

  // ---- finding tweens ----
  static int Kill(std::string_view id, bool complete = false);
  static int Complete(std::string_view id);
  static int KillTarget(const void* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(std::string_view id);
  static bool IsTweeningTarget(const void* target);

  // Ties a tween to an engine object (safe mode and kill-by-target).
  static TweenHandle& Bind(TweenHandle& h, const Object& target);

  // Generic tween of any value: get/set/lerp.
  template <class T, class Lerp>
  static TweenHandle To(std::function<T()> get, std::function<void(const T&)> set, T to, float duration,
                        Lerp lerp) {
    struct Span {
      T from{};
      T to{};
    };
    auto span = std::make_shared<Span>();
    span->to = to;
    auto tween = std::make_shared<Tweener>(
        duration, [span, get] { span->from = get(); },
        [span, set, lerp](float k) { set(lerp(span->from, span->to, k)); });
    return TweenManager::Instance().Add(std::move(tween));
  }
};

// Text helpers of the typing tween (UTF-8 text, counted in UTF-16 units).
namespace typing {
size_t Utf16Length(std::string_view text);
// The first `units` UTF-16 units of text (a character is shown once all its
// units are); with richText, tags are kept whole and open tags closed.
std::string Utf16Prefix(std::string_view text, size_t units, bool richText);
}  // namespace typing

}  // namespace engine
