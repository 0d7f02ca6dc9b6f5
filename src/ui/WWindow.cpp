/*
 * Adds to a panel's show and hide the mark for destruction, click-to-back and two events. ToBack
 * raises its event first and then hides; the hide event follows once the hide has ended.
 */
#include "ui/WWindow.h"

namespace Client {

void WWindow::Init() {
  WPanel::Init();
  if (m_ClickToBack) {
    ListenerEvent(*cachedSceneObject(), engine::EventTriggerType::PointerClick, [this](engine::BaseEventData& e) {
      if (auto* pointer = dynamic_cast<engine::PointerEventData*>(&e)) OnPointerClick(*pointer);
    });
  }
}

void WWindow::Show() {
  m_ImmediateDestroy_ = false;
  TweenStartShow();
}

void WWindow::Hide() {
  if (m_DestroyCondition == DestroyCondition::Immediate) m_ImmediateDestroy_ = true;
  WPanel::Hide();
}

void WWindow::OnHide() {
  // Listeners run before the window is switched off.
  m_OnHideAction.Raise(this);
  SetActive(false);
}

void WWindow::ToBack() {
  m_OnToBackAction.Raise(this);
  Hide();
}

void WWindow::OnPointerClick(engine::PointerEventData& eventData) {
  if (m_ClickToBack && eventData.pointerEnter() == cachedSceneObject()) ToBack();
}

}  // namespace Client
