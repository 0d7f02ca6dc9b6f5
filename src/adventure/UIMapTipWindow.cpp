/*
 * Plays a level's chain of tip rows in one window and then lets the level start go on. StartMapTip
 * passes the head row as the window parameter, Show unpacks it, ShowTip fades the window in, and
 * ShowContent types one row at a time. Taps drive the rest: OnPointerClick steps along the chain
 * and ends in CloseTip. The continuation waits in a static member, so it belongs to the running
 * tip and not to a window object.
 */
#include "adventure/UIMapTipWindow.h"

#include "base/LogManager.h"
#include "engine/anim/Tweens.h"
#include "puzzle/map/MapMgr.h"
#include "resource/RTexture.h"
#include "ui/UIManager.h"

namespace Client {

namespace {
const MapTipData* HeadRow() {
  const auto& map = Game::Map::MapMgr::Singleton();
  return MaptipConfig::Singleton().GetDataBySectionAndLevel(map.section(), map.level());
}
}  // namespace

bool UIMapTipWindow::HasTip() { return HeadRow() != nullptr; }

void UIMapTipWindow::StartMapTip(Action finish) {
  const MapTipData* head = HeadRow();
  if (!head) {
    if (finish) finish();
    return;
  }
  m_Finish = std::move(finish);
  UIManager::ShowWindow(kPath, head);
}

void UIMapTipWindow::Init() {
  WWindow::Init();
  if (!m_ClickToBack) {  // the base listens only for a window that goes back on a click
    ListenerEvent(*cachedSceneObject(), engine::EventTriggerType::PointerClick, [this](engine::BaseEventData& e) {
      if (auto* pointer = dynamic_cast<engine::PointerEventData*>(&e)) OnPointerClick(*pointer);
    });
  }
}

engine::CanvasGroup* UIMapTipWindow::WindowGroup() {
  engine::SceneObject* go = cachedSceneObject();
  if (auto* group = go->GetComponent<engine::CanvasGroup>()) return group;
  return &go->AddComponent<engine::CanvasGroup>();
}

engine::CanvasGroup* UIMapTipWindow::SpeakerGroup() {
  if (!playerImage) return nullptr;
  engine::SceneObject& go = playerImage->sceneObject();
  if (auto* group = go.GetComponent<engine::CanvasGroup>()) return group;
  return &go.AddComponent<engine::CanvasGroup>();
}

void UIMapTipWindow::Show() {
  WWindow::Show();
  m_Closing = false;
  const MapTipData* const* row = std::any_cast<const MapTipData*>(&param());
  m_CurData = row ? *row : nullptr;
  ShowTip();
}

void UIMapTipWindow::ShowTip() {
  // While the window fades in, this stays false and no row is being typed, so OnPointerClick drops
  // early taps.
  m_TextAnimFinished = false;
  if (textView) textView->set_text("");
  if (engine::CanvasGroup* speaker = SpeakerGroup()) speaker->set_alpha(0);
  engine::CanvasGroup* group = WindowGroup();
  group->set_alpha(0);
  m_WindowFade.Kill();
  engine::Ref<UIMapTipWindow> self(this);
  m_WindowFade = engine::Tweens::Fade(*group, 1, kFadeSeconds).OnComplete([self] {
    if (self) self->ShowContent();
  });
}

void UIMapTipWindow::ShowContent() {
  m_TextAnimFinished = false;
  if (!m_CurData) {
    // Without a row there is nothing to type; the flag lets the next tap reach CloseTip instead of
    // leaving the window stuck.
    m_TextAnimFinished = true;
    return;
  }
  if (playerImage) playerImage->set_sprite(RTexture::LoadSprite(m_CurData->playerIcon));
  if (textView) textView->set_text("");
  if (engine::CanvasGroup* speaker = SpeakerGroup()) {
    // A quick reader can reach the next row within the 0.2 s speaker fade; the old fade has to end
    // before the alpha is reset, or it would go on writing over the new one.
    if (m_SpeakerFade.IsActive()) m_SpeakerFade.Complete();
    speaker->set_alpha(0);
    m_SpeakerFade = engine::Tweens::Fade(*speaker, 1, kSpeakerFadeSeconds);
  }
  engine::Ref<UIMapTipWindow> self(this);
  auto finished = [self] {
    if (!self) return;
    self->m_TextAnimFinished = true;
    self->m_Typing = engine::TweenHandle();
  };
  if (!textView) {
    finished();
    return;
  }
  // The time grows with the UTF-16 length: 20 units take 20 x 0.1 = 2 s, after the 0.2 s delay.
  const float seconds = static_cast<float>(engine::typing::Utf16Length(m_CurData->text)) * kSecondsPerUnit;
  m_Typing = engine::Tweens::Typing(*textView, m_CurData->text, seconds, true)
                 .SetDelay(kTypingDelaySeconds)
                 .OnComplete(finished);
}

void UIMapTipWindow::OnPointerClick(engine::PointerEventData&) {
  if (m_Closing) return;
  if (m_Typing.IsActive()) {
    m_Typing.Complete();
    return;
  }
  if (!m_TextAnimFinished) return;
  const MapTipData* next = m_CurData ? MaptipConfig::Singleton().GetData(m_CurData->next) : nullptr;
  if (next) {
    m_CurData = next;
    ShowContent();
    return;
  }
  CloseTip();
}

void UIMapTipWindow::CloseTip() {
  m_Closing = true;
  CancelInvokes();
  m_WindowFade.Kill();
  engine::Ref<UIMapTipWindow> self(this);
  m_WindowFade = engine::Tweens::Fade(*WindowGroup(), 0, kFadeSeconds).OnComplete([self] {
    if (!self) return;
    self->cachedSceneObject()->SetActive(false);
    self->ToBack();
    // Emptied before the call, so a continuation that starts another tip can store its own without
    // losing it here.
    Action finish = std::move(m_Finish);
    m_Finish = nullptr;
    if (finish) finish();
  });
}

}  // namespace Client
