#pragma once
// A tween described in a template: what it animates on its own object, from
// which value to which, with what timing. Windows list these as their show
// tweens: played forwards when the window shows and backwards when it hides,
// each time from wherever the previous play left the value.
//
// The values are Vec4s; each kind reads the components it needs:
//   LocalMove, Move (x, y, z), AnchorPos (x, y), Scale (x, y, z),
//   LocalRotate (Euler x, y, z), Fade (x = alpha), Color (r, g, b, a).
// Fade and Color act on the object's Graphic, else its CanvasGroup (Fade),
// else its SpriteRenderer.

#include <functional>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

enum class TweenAnimationType { LocalMove, Move, AnchorPos, Scale, LocalRotate, Fade, Color };

class TweenAnimation : public SceneBehaviour {
 public:
  TweenAnimationType m_Type = TweenAnimationType::Scale;
  Vec4 m_From{0, 0, 0, 0};
  Vec4 m_To{1, 1, 1, 1};
  float m_Delay = 0.0f;
  float m_Duration = 0.3f;
  Ease m_Ease = kDefaultEase;
  bool m_IgnoreTimeScale = false;

  float delay() const { return m_Delay; }
  float duration() const { return m_Duration; }

  // Plays towards `to` (forwards) or `from` (backwards) from the current state:
  // the time left is the unplayed part of the duration, after the delay.
  void PlayForward();
  void PlayBackwards();
  void Play(bool backwards) { backwards ? PlayBackwards() : PlayForward(); }
  // Jumps to the start or the end without playing.
  void Rewind();
  void GotoEnd();
  void Kill();
  bool isPlaying() const { return m_Tween.IsActive(); }
  // Played part, 0 (at `from`) .. 1 (at `to`).
  float progress() const { return m_Progress; }

  void OnDestroyed() override;

 private:
  void Start(float endProgress);
  void Apply(float progress);

  TweenHandle m_Tween;
  float m_Progress = 0.0f;
};

}  // namespace engine
