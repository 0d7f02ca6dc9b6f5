/*
 * Runs the purchase popups, which read the profile and purchase answers stored in GameData rather
 * than receiving them as parameters. Requests go out through CommonNetRequest or the catalogue,
 * and their callbacks hold a Ref to the panel and test it, since the panel may be gone when the
 * answer comes. Each ToBack calls PromptManager's DoNext, without which the queued popups behind
 * it would keep waiting. The course offer also blocks input during its animations and must release
 * it on every way out.
 */
#include "course/CourseOfferPopups.h"

#include "config/Global.h"
#include "config/TextConfig.h"
#include "config/data/DotDataLogManger.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "core/Scene.h"
#include "core/session/LoginSession.h"
#include "core/utils/LocalDateTime.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CourseMessages.h"
#include "platform/ShareManeger.h"
#include "resource/RTexture.h"
#include "ui/PromptManager.h"
#include "ui/ResolutionUtils.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client {

namespace {

// Replaces the first occurrence only; a text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

}  // namespace

// ---- course offer ----

void UICoursePanel::Init() {
  WWindow::Init();
  // Hidden until the picture has loaded, so no empty frame shows.
  if (rawImage) rawImage->sceneObject().SetActive(false);
  vector3Btn = Global::hudBtnV3;
}

// Input stays blocked while the panel grows and while it shrinks.
void UICoursePanel::Show(std::any param) {
  // The address of vector3Btn identifies this panel's block; each release below passes the same
  // address.
  WindowRoot::SetEventSystemEnabled(&vector3Btn, false);
  if (parent) {
    engine::Transform& t = parent->transform();
    // These two short tweens put the panel at the button point at a fifth of its size. The growing
    // tweens start after the same 0.01 delay, so they begin from there.
    engine::Tweens::Scale(t, 0.2f, 0.01f).SetEase(engine::Ease::InOutSine);
    engine::Tweens::Move(t, vector3Btn, 0.01f).SetEase(engine::Ease::InOutSine);
  }
  WWindow::Show(std::move(param));
  if (parent) {
    engine::Transform& t = parent->transform();
    engine::Ref<UICoursePanel> self(this);
    engine::Tweens::Move(t, {0, 0, 0}, TIMES).SetDelay(0.01f).SetEase(engine::Ease::InOutSine);
    engine::Tweens::Scale(t, 1.0f, TIMES)
        .SetDelay(0.01f)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self] {
          // Move and scale share delay and duration, so the end of the scale marks the end of
          // both, about 0.31 after Show.
          if (self) WindowRoot::SetEventSystemEnabled(&self->vector3Btn, true);
        });
  } else {
    // Without a parent object no tween runs to lift the block, so it is lifted at once.
    WindowRoot::SetEventSystemEnabled(&vector3Btn, true);
  }
  const auto profile = GameData::playerInfoData().userProfileRsp();
  if (profile && rawImage) {
    engine::Ref<UICoursePanel> self(this);
    const engine::Vec2 size = rawImage->rectTransform() ? rawImage->rectTransform()->size() : engine::Vec2{0, 0};
    RTexture::LoadFromUrl(profile->bindImage, rawImage.get(), size.x, size.y, this, nullptr, [self] {
      if (self && self->rawImage) self->rawImage->sceneObject().SetActive(true);
    });
  }
}

void UICoursePanel::OnDestroyed() {
  // If the panel is destroyed in mid-animation, the completion callback finds self empty and
  // releases nothing; this call keeps input from staying blocked.
  WindowRoot::SetEventSystemEnabled(&vector3Btn, true);
  WWindow::OnDestroyed();
}

void UICoursePanel::ToBack() {
  // The queue is released before the shrink starts, while the other two panels here release it
  // after their base ToBack.
  PromptManager::Singleton().DoNext();
  if (!parent) {
    WWindow::ToBack();
    return;
  }
  engine::Transform& t = parent->transform();
  engine::Ref<UICoursePanel> self(this);
  WindowRoot::SetEventSystemEnabled(&vector3Btn, false);
  engine::Tweens::Move(t, vector3Btn, TIMES).SetEase(engine::Ease::InOutSine);
  engine::Tweens::Scale(t, 0.2f, TIMES).SetEase(engine::Ease::InOutSine).OnComplete([self] {
    if (!self) return;
    WindowRoot::SetEventSystemEnabled(&self->vector3Btn, true);
    // The base ToBack waits for the shrink to end. It is named explicitly because a plain ToBack()
    // would call this override again and restart the animation.
    self->WWindow::ToBack();
  });
}

void UICoursePanel::OnBindBtnClick() {
  engine::Ref<UICoursePanel> self(this);
  CommonNetRequest::Singleton().REQBindCourse([self] {
    if (self) self->ToBack();
  });
}

void UICoursePanel::OnBuyCourseClick() {
  engine::Ref<UICoursePanel> self(this);
  // The purchase answer is requested afresh, so CheckPurchase compares current counts and not
  // those from when the panel opened.
  CommonNetRequest::Singleton().REQCourseInfo(false, [self] {
    if (self) self->CheckPurchase();
  });
}

void UICoursePanel::CheckPurchase() {
  const auto answer = GameData::playerInfoData().buyCourseRsp();
  if (!answer || !answer->data) return;
  // With a LimitNum of 2, a BuyNum of 1 goes on to the pay window and 2 gives the toast.
  if (answer->data->BuyNum >= answer->data->LimitNum) {
    Toast::Show(TextConfig::GetString(1062));
    return;
  }
  // Hide is called here and not ToBack, so this path starts neither the shrink nor DoNext itself.
  Hide();
  UIManager::ShowWindow(kPayPanel);
}

// ---- class prompt ----

std::string UICoursePromptPanel::PromptMarkKey() {
  // The two parts are joined without a separator, so code looking for the mark should build its
  // key here.
  return LoginSession::Current().UserId() + LocalTime::Format(LocalTime::Now(), "yyyy-MM-dd");
}

void UICoursePromptPanel::RemoveButtonListeners() {
  if (okBtn) okBtn->onClick().RemoveListeners(this);
}

// Without a purchase answer the prompt is not shown and the queue moves on.
void UICoursePromptPanel::Show(std::any param) {
  const auto answer = GameData::playerInfoData().buyCourseRsp();
  if (!answer) {
    PromptManager::Singleton().DoNext();
    return;
  }
  // Must be read before param is moved into the base Show. A parameter of another type leaves the
  // current value, PREPARE at first.
  if (const auto* type = std::any_cast<CoursePromptType>(&param)) coursePromptType = *type;
  WWindow::Show(std::move(param));
  // Showing the panel again would otherwise stack a second listener, and one click would run both
  // handlers.
  RemoveButtonListeners();
  engine::Ref<UICoursePromptPanel> self(this);
  if (coursePromptType == CoursePromptType::STAR) {
    if (desText) desText->set_text(Replace(TextConfig::GetString(1063), "{0}", answer->data ? answer->data->Stage : ""));
    if (okBtn) {
      okBtn->set_text("开始上课");
      okBtn->onClick().AddListener([self] { if (self) self->OnJionClick(); }, this);
    }
  } else {
    if (okBtn) {
      okBtn->onClick().AddListener([self] { if (self) self->OnOKClick(); }, this);
      okBtn->set_text("知道啦");
    }
    if (desText) desText->set_text(answer->remindMsg);
  }
}

void UICoursePromptPanel::OnJionClick() {
  const auto answer = GameData::playerInfoData().buyCourseRsp();
  if (!answer) return;
  if (answer->payStatus == 0) Toast::Show(TextConfig::GetString(1064));
  else if (answer->payStatus == 2) Toast::Show(TextConfig::GetString(1065));
}

void UICoursePromptPanel::OnOKClick() {
  const auto answer = GameData::playerInfoData().buyCourseRsp();
  if (!answer || !answer->data) return;
  engine::Ref<UICoursePromptPanel> self(this);
  catalogue::Send<ReciveRemindReq>(
      [self](auto&) {
        // The mark is set only once the acknowledgement is answered, and its date is that of the
        // answer. It is written even if the panel has gone by then; only ToBack needs the panel.
        PrefsSystem::Singleton().SetInt(PromptMarkKey(), 1, true);
        CommonNetRequest::Singleton().REQCourseInfo(false, nullptr);
        if (self) self->ToBack();
      },
      answer->data->CourseId);
}

void UICoursePromptPanel::EnterLive() {
  // The live window is opened from the callback handed to the scene change, not directly after the
  // call.
  Scene::Singleton().EnterScene(
      SceneType::Live,
      [] {
        ResolutionUtils::set_ScreenCanDarken(false);
        UIManager::ShowWindow(kLiveWindow);
      },
      {});
}

void UICoursePromptPanel::ToBack() {
  // Listeners go first, so the button cannot fire again while the panel is closing.
  RemoveButtonListeners();
  WWindow::ToBack();
  PromptManager::Singleton().DoNext();
}

// ---- zero-basis course ----

void UIZoreCoursePanel::Init() {
  WWindow::Init();
  if (bgImage) AddUIClickListener(bgImage.get(), Delegate<>(this, &UIZoreCoursePanel::OpenWXMini));
}

void UIZoreCoursePanel::OpenWXMini() {
  if (DotDataLogManger* log = DotDataLogManger::Singleton()) log->SendNetLog(DotDataConfig::ActionCodeType::qrvt011, "0");
  ShareManeger::OpenMiniProgram(ShareManeger::MiniProgram::NEW);
}

void UIZoreCoursePanel::ToBack() {
  WWindow::ToBack();
  PromptManager::Singleton().DoNext();
}

}  // namespace Client
