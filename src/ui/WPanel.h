#pragma once
// A WObject that shows and hides as a list of tweens: played forwards on show
// and backwards on hide, blocking UI input while they run, with the end of
// each step called after the longest tween in real time.

#include <any>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/ui/EventTrigger.h"
#include "ui/WObject.h"

namespace Client {

class WPanel : public WObject {
 public:
  bool Hiding() const { return m_Hiding_; }
  engine::SceneObject* GetSceneObject() { return alive() ? cachedSceneObject() : nullptr; }
  const std::any& param() const { return m_Param_; }

  void Init() override;
  using WObject::Show;
  // Keeps the parameter, then the virtual Show().
  virtual void Show(std::any param);
  void Show() override;
  void Hide() override;
  void OnDestroyed() override;

  virtual void TweenStartShow();
  // Called when the show has ended.
  virtual void OnShow() {}
  virtual void TweenEndShow();
  virtual void ToBack();
  virtual void TweenEndHide();
  // Deactivates the object.
  virtual void OnHide();

  using Tweens = std::vector<engine::Ref<engine::TweenAnimation>>;
  // 0 for no tweens, else the longest delay + duration.
  static float GetMaxTweenTime(const Tweens& tweens);
  static void PlayTweeners(const Tweens& tweens, bool brevert);
  // Adds the callback to the trigger entry of that event type on go (one
  // entry per type; the trigger is added when missing).
  static void ListenerEvent(engine::SceneObject& go, engine::EventTriggerType type,
                            std::function<void(engine::BaseEventData&)> callback);

  Tweens m_ShowTweens;
  bool m_PlayHideTween = false;
  bool autoLayerToTop = false;
  float m_MaxShowTimeTweenerTime_ = 0;
  bool m_PlayTweenStopEvent = true;
  bool m_OnStartShowTween_ = true;
  bool m_Hiding_ = false;
  std::any m_Param_;
  bool m_bStopEventing_ = false;

 protected:
  bool HasShowTweens() const;
  // Blocks input once for this panel (a panel holds at most one block).
  void BlockInput();
  void ReleaseInput();
  // fn after `seconds` of real time, dropped when the panel is destroyed.
  engine::TweenHandle CallAfterRealTime(float seconds, std::function<void()> fn);

 private:
  // Drops the scheduled end of a show or hide that has not ended yet.
  void CancelPendingEnd();
  engine::TweenHandle m_PendingEnd_;
};

}  // namespace Client
