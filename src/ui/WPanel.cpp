#include "ui/WPanel.h"

#include <algorithm>

#include "engine/anim/HierarchyTweens.h"
#include "engine/anim/Tweens.h"
#include "ui/WindowRoot.h"

namespace Client {

void WPanel::Init() {
  m_MaxShowTimeTweenerTime_ = GetMaxTweenTime(m_ShowTweens);
  WObject::Init();
}

void WPanel::Show(std::any param) {
  m_Param_ = std::move(param);
  Show();
}

void WPanel::Show() { TweenStartShow(); }

bool WPanel::HasShowTweens() const {
  return std::any_of(m_ShowTweens.begin(), m_ShowTweens.end(), [](auto& t) { return static_cast<bool>(t); });
}

void WPanel::BlockInput() {
  if (!m_PlayTweenStopEvent || m_bStopEventing_) return;
  m_bStopEventing_ = true;
  WindowRoot::SetEventSystemEnabled(this, false);
}

void WPanel::ReleaseInput() {
  if (!m_PlayTweenStopEvent || !m_bStopEventing_) return;
  m_bStopEventing_ = false;
  WindowRoot::SetEventSystemEnabled(this, true);
}

engine::TweenHandle WPanel::CallAfterRealTime(float seconds, std::function<void()> fn) {
  engine::TweenHandle h = engine::Tweens::DelayedCall(seconds, std::move(fn), true);
  return engine::Tweens::Bind(h, *this);
}

void WPanel::CancelPendingEnd() {
  m_PendingEnd_.Kill();
  m_PendingEnd_.Reset();
}

void WPanel::TweenStartShow() {
  // A show replaces a hide still playing: its end must not switch the panel off.
  CancelPendingEnd();
  m_Hiding_ = false;
  if (autoLayerToTop) cachedTransform()->SetAsLastSibling();
  SetActive(true);
  if (m_OnStartShowTween_ && HasShowTweens()) {
    BlockInput();
    m_PendingEnd_ = CallAfterRealTime(m_MaxShowTimeTweenerTime_, [this] { TweenEndShow(); });
    PlayTweeners(m_ShowTweens, false);
  } else {
    TweenEndShow();
  }
}

void WPanel::TweenEndShow() {
  ReleaseInput();
  OnShow();
}

void WPanel::Hide() {
  // A hide replaces a show still playing: OnShow must not follow it.
  CancelPendingEnd();
  m_Hiding_ = true;
  if (m_OnStartShowTween_ && HasShowTweens() && m_PlayHideTween) {
    BlockInput();
    PlayTweeners(m_ShowTweens, true);
    m_PendingEnd_ = CallAfterRealTime(m_MaxShowTimeTweenerTime_, [this] { TweenEndHide(); });
  } else {
    TweenEndHide();
  }
}

void WPanel::TweenEndHide() {
  ReleaseInput();
  m_Hiding_ = false;
  OnHide();
}

void WPanel::OnHide() { SetActive(false); }

void WPanel::ToBack() { Hide(); }

void WPanel::OnDestroyed() {
  // The tweens and sequences on the panel's own parts would go on moving and
  // calling back about freed objects.
  engine::KillTweensInHierarchy(sceneObject());
  // A panel destroyed in the middle of a tween never reaches its end step:
  // give its input block back so input does not stay off.
  ReleaseInput();
  WObject::OnDestroyed();
}

float WPanel::GetMaxTweenTime(const Tweens& tweens) {
  float longest = 0;
  for (auto& t : tweens)
    if (t) longest = std::max(longest, t->delay() + t->duration());
  return longest;
}

void WPanel::PlayTweeners(const Tweens& tweens, bool brevert) {
  for (auto& t : tweens)
    if (t) t->Play(brevert);
}

void WPanel::ListenerEvent(engine::SceneObject& go, engine::EventTriggerType type,
                           std::function<void(engine::BaseEventData&)> callback) {
  auto* trigger = go.GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = &go.AddComponent<engine::EventTrigger>();
  for (auto& entry : trigger->triggers()) {
    if (entry.eventID == type) {
      entry.callback.AddListener(std::move(callback));
      return;
    }
  }
  engine::EventTrigger::Entry entry;
  entry.eventID = type;
  entry.callback.AddListener(std::move(callback));
  trigger->triggers().push_back(std::move(entry));
}

}  // namespace Client
