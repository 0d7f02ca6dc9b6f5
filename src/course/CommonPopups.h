#pragma once
// The daily popups of the prompt queue: the holiday lesson (a picture and its
// date range; its go button opens the lesson's sections in the lesson video
// window) and a class reminder (a picture, optionally a class period; its go
// button jumps to a WeChat mini program or a web page). Each has a toggle by
// which the child asks not to see the item again today, kept as a mark per
// user, UTC day and item. Going back releases the next queued popup.

#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/messages/CourseMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client {

// The children both popups find under their root.
class CommonPopupBase : public WWindow {
 public:
  void Init() override;
  void ToBack() override;
  virtual void OpenWindow() = 0;
  virtual void OnChagedClick(bool isSelect) = 0;

  engine::Ref<engine::SceneObject> mPrarent;
  engine::Ref<engine::RawImage> mRawImage;
  engine::Ref<engine::Image> mBgImage;
  engine::Ref<engine::Text> mTimeText;
  engine::Ref<engine::Image> mMaskImgage;
  engine::Ref<UIButtonExtension> mGOBtn;
  engine::Ref<UIButtonExtension> mExitBtn;
  engine::Ref<engine::Toggle> mFlagToggle;

 protected:
  // Into the raw image at its own size; failed when the download fails.
  void LoadPicture(const std::string& url, std::function<void()> failed);
  void SetToggle(bool on);
};

class UICommonHolidayPanel : public CommonPopupBase {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UICommonHolidayPanel";
  using WWindow::Show;
  void Show() override;
  void OpenWindow() override;
  void OnChagedClick(bool isSelect) override;

  std::shared_ptr<GetConfData> mConfData;
};

class UICommonRemindPanel : public CommonPopupBase {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UICommonRemindPanel";
  enum class JUMPPLATTYPE : int { WXMIN = 1, H5 = 2, APP = 3 };

  using WWindow::Show;
  void Show() override;
  void OpenWindow() override;
  void OnChagedClick(bool isSelect) override;
  void OnItemClickCallBack();

  // "yyyy/MM/dd" of a stamp read as seconds when it has 10 digits, else as
  // milliseconds; none for a stamp that is no such number (logged).
  static std::string StampDate(int64_t stamp);

  std::shared_ptr<RemindListData> mRemindData;
};

}  // namespace Client
