#pragma once
// The platform chooser: four buttons (WeChat 22, Moments 23, QQ 24, QZone 6,
// in two sets) that share what the parameter says: the composed life or
// invitation picture, a level's result as a text with the app's link, or a
// course work's link. A click on the background closes it; so does a
// successful share. Under the review-delivery flag the buttons of a platform
// whose app is not installed are hidden; the second set's QQ and QZone
// buttons are always hidden.

#include <string>

#include "engine/base/Object.h"
#include "engine/kits/ShareKit.h"
#include "engine/ui/Image.h"
#include "ui/ShareDesParam.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client {

class UIShareDesPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIShareDesPanel";
  static constexpr const char* kLevelText = "我在第{0}-{1}关击败了{2}%的小朋友，获得了{3}评分，快来挑战我吧！";
  static constexpr const char* kLevelTitle = "编程闯关，等你来挑战";
  static constexpr const char* kCourseTitle = "我在Mirvex创作的作品";
  static constexpr const char* kCourseText = "欢迎给我点赞";
  // The beat rate that the level message shows when the rate is "0".
  static constexpr int kShownRateForZero = 61;

  using WWindow::Show;
  void Show() override;
  void OnHide() override;

  void OnShareClick(int index);
  void OnShareResultHandler(int reqID, engine::ShareResponseState state, engine::SharePlatformType type,
                            const engine::ShareResultTable& result);

  // The level share's title and message to one platform.
  struct LevelTexts {
    std::string title;
    std::string message;
  };
  static LevelTexts LevelShare(int platform, const ShareDesParam& param, int section, int level);

  engine::Ref<UIButtonExtension> wxbtn, wxfbtn, qqbtn, zonebtn;
  engine::Ref<UIButtonExtension> other_wxbtn, other_wxfbtn, other_qqbtn, other_zonebtn;
  engine::Ref<engine::SceneObject> shareGO, other_shareGO;
  engine::Ref<engine::Image> m_maskbg;
  engine::Ref<engine::Image> bg;
  ShareDesParam shareParam;

 private:
  void OnBgClick() { ToBack(); }
  void ApplyReviewRules();
};

}  // namespace Client
