/*
 * Builds tweens of transforms, rotations and plain values. The property factories make two
 * callbacks: one reads the present value when the tween starts, the other writes the value
 * interpolated at progress k. TweenManager takes the tween and returns the handle. Transform
 * tweens then pass through Bind, which ties the handle to the transform's address and liveness.
 * Their callbacks hold a Ref and test it on every call, so a transform destroyed midway is neither
 * read nor written.
 */
#include "engine/anim/Tweens.h"

#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Unclamped, so a k outside 0..1 carries on past the ends: from 0 to 10, k = 1.1 gives 11.
Vec3 LerpVec(const Vec3& a, const Vec3& b, float k) { return Vec3::LerpUnclamped(a, b, k); }
float LerpFloat(const float& a, const float& b, float k) { return Mathf::LerpUnclamped(a, b, k); }

// Start and end of an Euler-angle rotation, with the way it travels.
Vec3 EulerDelta(Vec3 from, Vec3 to, RotateMode mode) {
  // From 350 to 10 degrees this gives -340, nearly a full turn back, while the short way below
  // gives +20. A target of 720 from 0 makes two turns here and none below.
  if (mode == RotateMode::FastBeyond360) return to - from;
  return {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y), Mathf::DeltaAngle(from.z, to.z)};
}

// Interpolates the Euler angles themselves and turns the result into a quaternion at each step.
// That is what lets a rotation run past 180 degrees or through several turns, which an
// interpolation between two quaternions cannot express.
TweenHandle RotateEuler(Transform& t, Vec3 euler, float duration, RotateMode mode, bool local) {
  Ref<Transform> ref(t);
  struct Span {
    Vec3 from;
    Vec3 delta;
  };
  // Shared between the two callbacks: the first fills it at the start and the second reads it at
  // every step. Captured by value, each callback would have its own copy and the steps would never
  // see the start angles.
  auto span = std::make_shared<Span>();
  auto tween = std::make_shared<Tweener>(
      duration,
      [ref, span, euler, mode, local] {
        if (auto* tr = ref.get()) {
          // The start must be read in the same space that the step writes, local or world, or the
          // object would jump on its first step.
          span->from = local ? tr->localEulerAngles() : tr->eulerAngles();
          span->delta = EulerDelta(span->from, euler, mode);
        }
      },
      [ref, span, local](float k) {
        if (auto* tr = ref.get()) {
          // With from = 350 and delta = 20 on one axis, k = 0.5 gives 360, the same orientation as
          // 0, and k = 1 gives 370, the same as 10.
          const Quat q = Quat::Euler(span->from + span->delta * k);
          if (local)
            tr->set_localRotation(q);
          else
            tr->set_rotation(q);
        }
      });
  TweenHandle h = TweenManager::Instance().Add(std::move(tween));
  return Tweens::Bind(h, t);
}

// Takes the end rotation as a quaternion, so there are no per-axis angles and no RotateMode. As in
// RotateEuler, the start rotation sits in shared storage that the start callback fills.
TweenHandle RotateQuat(Transform& t, Quat to, float duration, bool local) {
  Ref<Transform> ref(t);
  auto from = std::make_shared<Quat>();
  auto tween = std::make_shared<Tweener>(
      duration,
      [ref, from, local] {
        if (auto* tr = ref.get()) *from = local ? tr->localRotation() : tr->rotation();
      },
      [ref, from, to, local](float k) {
        if (auto* tr = ref.get()) {
          const Quat q = Quat::Slerp(*from, to, k);
          if (local)
            tr->set_localRotation(q);
          else
            tr->set_rotation(q);
        }
      });
  TweenHandle h = TweenManager::Instance().Add(std::move(tween));
  return Tweens::Bind(h, t);
}

// A tween of one Vec3 property of a transform.
template <class Get, class Set>
TweenHandle TransformVec(Transform& t, Vec3 to, float duration, Get get, Set set) {
  // The callbacks outlive this call, so they hold a Ref instead of the reference passed in. If the
  // transform has gone, the getter yields a zero vector and the setter does nothing.
  Ref<Transform> ref(t);
  TweenHandle h = Tweens::To<Vec3>(
      [ref, get]() -> Vec3 { return ref ? get(*ref) : Vec3{}; },
      [ref, set](const Vec3& v) {
        if (auto* tr = ref.get()) set(*tr, v);
      },
      to, duration, LerpVec);
  return Tweens::Bind(h, t);
}

// A tween of one axis of a transform's Vec3 property.
template <class Get, class Set>
TweenHandle TransformAxis(Transform& t, int axis, float to, float duration, Get get, Set set) {
  Ref<Transform> ref(t);
  // Axis 0 is x, 1 is y, and any other number means z.
  auto pick = [axis](Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
  TweenHandle h = Tweens::To<float>(
      [ref, get, pick]() -> float { return ref ? pick(get(*ref)) : 0.0f; },
      [ref, get, set, axis](const float& f) {
        if (auto* tr = ref.get()) {
          // The whole vector is read afresh at each step and only one component replaced. MoveX
          // and MoveY can therefore run together on one transform, whereas a Move running beside
          // them would write all three components.
          Vec3 v = get(*tr);
          (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = f;
          set(*tr, v);
        }
      },
      to, duration, LerpFloat);
  return Tweens::Bind(h, t);
}

// Getter and setter pairs for the two templates above. Both halves of a pair must name the same
// property, since the value read at the start is where the writing begins.
constexpr auto kGetPos = [](const Transform& t) { return t.position(); };
constexpr auto kSetPos = [](Transform& t, Vec3 v) { t.set_position(v); };
constexpr auto kGetLocal = [](const Transform& t) { return t.localPosition(); };
constexpr auto kSetLocal = [](Transform& t, Vec3 v) { t.set_localPosition(v); };
constexpr auto kGetScale = [](const Transform& t) { return t.localScale(); };
constexpr auto kSetScale = [](Transform& t, Vec3 v) { t.set_localScale(v); };

}  // namespace

TweenHandle& Tweens::Bind(TweenHandle& h, const Object& target) {
  // A weak pointer, so the tween does not keep the liveness record in existence. The target counts
  // as alive only while the record exists and its flag is still set; either one failing ends that.
  std::weak_ptr<detail::Liveness> life = target.liveness();
  h.SetTarget(&target, [life] {
    auto l = life.lock();
    return l && l->alive;
  });
  return h;
}

TweenHandle Tweens::Move(Transform& t, Vec3 to, float d) { return TransformVec(t, to, d, kGetPos, kSetPos); }
TweenHandle Tweens::MoveX(Transform& t, float to, float d) { return TransformAxis(t, 0, to, d, kGetPos, kSetPos); }
TweenHandle Tweens::MoveY(Transform& t, float to, float d) { return TransformAxis(t, 1, to, d, kGetPos, kSetPos); }
TweenHandle Tweens::MoveZ(Transform& t, float to, float d) { return TransformAxis(t, 2, to, d, kGetPos, kSetPos); }
TweenHandle Tweens::LocalMove(Transform& t, Vec3 to, float d) { return TransformVec(t, to, d, kGetLocal, kSetLocal); }
TweenHandle Tweens::LocalMoveX(Transform& t, float to, float d) {
  return TransformAxis(t, 0, to, d, kGetLocal, kSetLocal);
}
TweenHandle Tweens::LocalMoveY(Transform& t, float to, float d) {
  return TransformAxis(t, 1, to, d, kGetLocal, kSetLocal);
}
TweenHandle Tweens::LocalMoveZ(Transform& t, float to, float d) {
  return TransformAxis(t, 2, to, d, kGetLocal, kSetLocal);
}
TweenHandle Tweens::Scale(Transform& t, Vec3 to, float d) { return TransformVec(t, to, d, kGetScale, kSetScale); }
// One factor for all three axes: the start is still read per axis, so a scale of (1, 2, 1) going
// to 3 passes (2, 2.5, 2) at k = 0.5.
TweenHandle Tweens::Scale(Transform& t, float to, float d) { return Scale(t, Vec3{to, to, to}, d); }
TweenHandle Tweens::Rotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
  return RotateEuler(t, euler, d, mode, false);
}
TweenHandle Tweens::LocalRotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
  return RotateEuler(t, euler, d, mode, true);
}
TweenHandle Tweens::RotateQuaternion(Transform& t, Quat to, float d) { return RotateQuat(t, to, d, false); }
TweenHandle Tweens::LocalRotateQuaternion(Transform& t, Quat to, float d) { return RotateQuat(t, to, d, true); }

// An empty getter makes the tween start from 0 and an empty setter drops the values, so either may
// be left out. The tween is not bound here: a caller whose functions use an engine object can pass
// the handle to Bind.
TweenHandle Tweens::Float(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  return To<float>(
      [get] { return get ? get() : 0.0f; },
      [set](const float& v) {
        if (set) set(v);
      },
      to, duration, LerpFloat);
}

// Same rules as Float, with a zero-argument Vec3 as the start when there is no getter.
TweenHandle Tweens::Vector3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
  return To<Vec3>(
      [get] { return get ? get() : Vec3{}; },
      [set](const Vec3& v) {
        if (set) set(v);
      },
      to, duration, LerpVec);
}

TweenHandle Tweens::ColorTo(std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                            engine::Color to, float duration) {
  // All four channels, alpha included, are interpolated separately and unclamped, so a k above 1
  // can take a channel beyond its end value.
  return To<engine::Color>(
      [get] { return get ? get() : engine::Color{}; },
      [set](const engine::Color& v) {
        if (set) set(v);
      },
      to, duration, [](const engine::Color& a, const engine::Color& b, float k) {
        return engine::Color{Mathf::LerpUnclamped(a.r, b.r, k), Mathf::LerpUnclamped(a.g, b.g, k),
                             Mathf::LerpUnclamped(a.b, b.b, k), Mathf::LerpUnclamped(a.a, b.a, k)};
      });
}

TweenHandle Tweens::Progress(std::function<void(float)> apply, float duration) {
  // No start callback is needed, because apply receives k itself and there is no value to start
  // from.
  auto tween = std::make_shared<Tweener>(duration, nullptr, std::move(apply));
  return TweenManager::Instance().Add(std::move(tween));
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  // The tween has no length and no step; the whole wait lies in the delay, and fn runs as its
  // completion callback. Killing the handle without completing therefore cancels the call.
  auto tween = std::make_shared<Tweener>(0.0f, nullptr, nullptr);
  // A negative delay counts as none: -1 becomes 0.
  tween->m_Delay = std::max(0.0f, delay);
  tween->m_Ease = Ease::Linear;
  tween->m_IgnoreTimeScale = ignoreTimeScale;
  tween->m_OnComplete = std::move(fn);
  return TweenManager::Instance().Add(std::move(tween));
}

SequenceHandle Tweens::NewSequence() { return TweenManager::Instance().AddSequence(std::make_shared<Sequence>()); }

int Tweens::Kill(std::string_view id, bool complete) { return TweenManager::Instance().Kill(id, complete); }
int Tweens::Complete(std::string_view id) { return TweenManager::Instance().Complete(id); }
int Tweens::KillTarget(const void* target, bool complete) { return TweenManager::Instance().KillTarget(target, complete); }
int Tweens::KillAll(bool complete) { return TweenManager::Instance().KillAll(complete); }
bool Tweens::IsTweening(std::string_view id) { return TweenManager::Instance().IsTweening(id); }
bool Tweens::IsTweeningTarget(const void* target) { return TweenManager::Instance().IsTweeningTarget(target); }

}  // namespace engine
