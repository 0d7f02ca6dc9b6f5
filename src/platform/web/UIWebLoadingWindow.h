#pragma once
// "Kelmarks/UI/Common/UIWebLoadingWindow": a skeletal loading animation shown
// for at least 3 s of game time, then "open", after which the window goes
// back. The bus key "web_Loading_update" plays another animation meanwhile
// (`WebLoadingParam`): when that one ends its callback runs, unless the 3 s
// line has started "open" first. A second showing restarts the 3 s line.
//
// The animation is scaled to the screen against a reference of 1334 x 750, or
// on a tablet at least 2:1 wide, 1334 x 1000. Main thread.

#include <functional>
#include <memory>
#include <string>

#include "core/TimeLine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "ui/WWindow.h"

namespace Client {

// The body of the bus key "web_Loading_update".
struct WebLoadingParam {
  std::function<void()> CallBack;
  std::string Name;
};

class UIWebLoadingWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Common/UIWebLoadingWindow";
  static constexpr const char* kUpdateKey = "web_Loading_update";
  static constexpr const char* kOpen = "open";
  static constexpr const char* kSpineChild = "Spine";
  static constexpr int64_t kLeastSeconds = 3;

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void ToBack() override;
  void OnDestroyed() override;
  void OnAnimationComplete(engine::TrackEntry& entry);

  engine::Ref<engine::SkeletonComponent> mspine;
  float ReferenceResolutionx = 1334;
  float ReferenceResolutiony = 750;
  std::string mAniName;
  std::function<void()> mCallBack;
  std::shared_ptr<TimeLine> mTimeline;

 private:
  struct CompleteHook;
  void OnUpdateMessage(const std::string& key, const WebLoadingParam& param);
  void Play(const std::string& name);
  void RemoveCompleteHook();
  void AddCompleteHook();
  void CancelTimeline();
};

}  // namespace Client
