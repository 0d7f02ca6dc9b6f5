#pragma once
// The star prize window: one prize of a course's star missions, taken once the
// stars reach it. A coin prize shows the coin animation and a congratulation
// text; any other prize its picture. A prize that needs a shipping address
// leads to the address window, which calls GetNextChapterGiftData when the
// address was submitted: the window then previews the next course's prize.

#include <memory>

#include "engine/assets/AssetKinds.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/CourseMessages.h"
#include "ui/WWindow.h"

namespace Client {

// NextCourseID: 0 when the hub did not set it, -1 after the last course.
class ShowGiftData {
 public:
  std::shared_ptr<::Client::StarPrizeData> StarPrizeData;
  bool CanAccept = false;
  int CurrentCourseID = 0;
  int NextCourseID = 0;
};

// What the address window is opened with.
class UIAddAdddressPanelData {
 public:
  int courseId = 0;
  int coursePrizeId = 0;
  int index = 0;
};

class UIShowGiftPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIShowGiftPanel";
  static constexpr const char* kAddressPanel = "Kelmarks/UI/Main/UIAddAddressPanel";
  static constexpr const char* kNotReached = "奖励暂未达成, 先去上课吧~";
  static constexpr const char* kTaken = "领取成功";
  static constexpr const char* kNextCourseTip = "<color=#E87C47>完成下一章节全部作业可获得</color>.";

  void OnShow() override;
  void ConfirmBtnOnClick();
  void Exit() { ToBack(); }
  void GetNextChapterGiftData();
  void SpriteDownLoadCallBack(std::unique_ptr<engine::Sprite> sprite);

  // Every ".png" of the address becomes "270x230.png".
  static std::string PictureAddress(const std::string& prizeImage);

  engine::Ref<engine::SceneObject> CoinAnim;
  engine::Ref<engine::Image> BG;
  engine::Ref<engine::Text> Context;
  engine::Ref<engine::SceneObject> TitleObj;
  engine::Ref<engine::SceneObject> CloseObj;
  engine::Ref<engine::SceneObject> NoCoinBG;
  engine::Ref<engine::SceneObject> ConfirmObj;
  engine::Ref<engine::Text> TipsText;
  engine::Ref<engine::Image> ShowImage;
  std::shared_ptr<StarPrizeData> _prizeData;
  std::shared_ptr<ShowGiftData> _showGiftData;

 private:
  void Draw();
  void ChangeVisibleMode(bool isCoin);
  void DownloadPicture(const std::string& prizeImage);
};

}  // namespace Client
