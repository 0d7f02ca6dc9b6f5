/*
 * Plays a skeletal animation by name and lets the end of each play decide the next step: the end
 * of "open" sends the window back, the end of another runs the stored callback. Init finds the
 * skeleton and subscribes to the update key, and Show renews the completion hook and the timer.
 * The bus message and the timer both write mAniName and mCallBack before calling Play, because
 * OnAnimationComplete reads them. Without a skeleton, Play and the hook do nothing.
 */
#include "platform/web/UIWebLoadingWindow.h"

#include <algorithm>

#include "core/TimerManager.h"
#include "engine/device/Screen.h"
#include "platform/Platform.h"
#include "ui/WindowRoot.h"

namespace Client {

// The window's animation-complete listener, recognisable in the state's list.
struct UIWebLoadingWindow::CompleteHook {
  // The owner is only compared, in RemoveCompleteHook; the call itself goes through the Ref, which
  // is tested first.
  const UIWebLoadingWindow* owner;
  engine::Ref<UIWebLoadingWindow> window;
  void operator()(engine::TrackEntry& entry) const {
    if (window) window->OnAnimationComplete(entry);
  }
};

void UIWebLoadingWindow::Init() {
  ReferenceResolutionx = 1334;
  ReferenceResolutiony = 750;
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  // This is an integer division: 2000 x 1000 gives 2 and takes the taller reference, 1999 x 1000
  // gives 1 and keeps 750. The height test keeps zero out of the divisor.
  if (Platform::IsPad() && height > 0 && width / height >= 2) ReferenceResolutiony = 1000;
  if (engine::Transform* child = cachedTransform()->Find(kSpineChild))
    mspine = engine::Ref<engine::SkeletonComponent>(child->sceneObject().GetComponent<engine::SkeletonComponent>());
  if (mspine) {
    float canvasScale = 1;
    if (WindowRoot* root = WindowRoot::Current())
      if (root->canvas && root->canvas->scaleFactor() > 0) canvasScale = root->canvas->scaleFactor();
    // At height 1500, reference 750 and canvas factor 2 this is (1500 / 750) / 2 = 1, so the
    // canvas's own scaling is not counted twice.
    const float scale = (static_cast<float>(height) / ReferenceResolutiony) / canvasScale;
    mspine->transform().set_localScale(engine::Vec3(scale, scale, 0));
  }
  WWindow::Init();
  AddCompleteHook();
  Subcribe<WebLoadingParam>(kUpdateKey, MessageHandler<WebLoadingParam>(this, &UIWebLoadingWindow::OnUpdateMessage));
}

void UIWebLoadingWindow::OnUpdateMessage(const std::string&, const WebLoadingParam& param) {
  mAniName = param.Name;
  mCallBack = param.CallBack;
  Play(mAniName);
}

void UIWebLoadingWindow::Show() {
  // Init has already added a hook, so it is removed first; two hooks would run the callback twice
  // for one animation.
  RemoveCompleteHook();
  AddCompleteHook();
  WWindow::Show();
  CancelTimeline();
  engine::Ref<UIWebLoadingWindow> self(this);
  mTimeline = TimerManager::Register(
      kLeastSeconds,
      [self](TimeLine& line) {
        if (!line.IsEnd() || !self) return;
        self->mAniName = kOpen;
        self->mCallBack = nullptr;
        self->Play(kOpen);
      },
      false);
}

void UIWebLoadingWindow::OnAnimationComplete(engine::TrackEntry&) {
  if (mAniName == kOpen) {
    ToBack();
    return;
  }
  if (mCallBack) {
    // Runs from a copy, so the callback may replace mCallBack, say through another update message,
    // without destroying the function being executed.
    std::function<void()> callBack = mCallBack;
    callBack();
  }
}

void UIWebLoadingWindow::ToBack() {
  if (mspine) mspine->animationState().ClearTracks();
  WWindow::ToBack();
}

void UIWebLoadingWindow::OnDestroyed() {
  RemoveCompleteHook();
  CancelTimeline();
  if (cachedSceneObject()) Unsubscribe<WebLoadingParam>(kUpdateKey);
  WWindow::OnDestroyed();
}

void UIWebLoadingWindow::Play(const std::string& name) {
  if (mspine) mspine->animationState().SetAnimation(0, name, false);
}

void UIWebLoadingWindow::RemoveCompleteHook() {
  if (!mspine) return;
  auto& listeners = mspine->animationState().Complete;
  std::erase_if(listeners, [this](const engine::AnimationState::Listener& l) {
    const CompleteHook* hook = l.target<CompleteHook>();
    return hook && hook->owner == this;
  });
}

void UIWebLoadingWindow::AddCompleteHook() {
  if (mspine) mspine->animationState().Complete.push_back(CompleteHook{this, engine::Ref<UIWebLoadingWindow>(this)});
}

void UIWebLoadingWindow::CancelTimeline() {
  if (mTimeline) TimerManager::UnRegister(mTimeline);
  mTimeline.reset();
}

}  // namespace Client
