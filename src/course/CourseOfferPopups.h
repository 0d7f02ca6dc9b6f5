#pragma once
// The course purchase popups of the prompt queue: the course offer (it grows
// out of a point on the home screen, shows the profile's offer picture and
// offers binding WeChat and buying the course), the class prompt (STAR: join
// the class; PREPARE: a notice the child acknowledges, marked per user and
// local day) and the zero-basis course offer (its picture opens the works
// mini program). Each releases the next queued popup when it goes back.

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client {

class UICoursePanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/Course/UICoursePanel";
  static constexpr const char* kPayPanel = "Kelmarks/UI/Main/Course/UICoursePayPanel";
  static constexpr float TIMES = 0.3f;

  void Init() override;
  using WWindow::Show;
  void Show(std::any param) override;
  void ToBack() override;
  void OnBindBtnClick();
  void OnBuyCourseClick();
  // After the course-info answer: the pay window while the course can still
  // be bought, the purchase-limit toast otherwise; nothing without an answer.
  void CheckPurchase();
  void OnDestroyed() override;

  engine::Ref<engine::RawImage> rawImage;
  engine::Ref<engine::Image> bgImage;
  engine::Ref<engine::SceneObject> parent;
  engine::Vec3 vector3Btn{0, 0, 0};
};

enum class CoursePromptType : int { STAR = 0, PREPARE = 1 };

class UICoursePromptPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/Course/UICoursePromptPanel";
  static constexpr const char* kLiveWindow = "Kelmarks/UI/Live/UILiveWindow";

  using WWindow::Show;
  void Show(std::any param) override;
  void ToBack() override;
  void OnJionClick();
  void OnOKClick();
  void EnterLive();

  // The acknowledgement mark: the player's UserId and today's local date "yyyy-MM-dd".
  static std::string PromptMarkKey();

  engine::Ref<UIButtonExtension> okBtn;
  engine::Ref<engine::Text> desText;
  CoursePromptType coursePromptType = CoursePromptType::PREPARE;

 private:
  void RemoveButtonListeners();
};

class UIZoreCoursePanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/Course/UIZoreCoursePanel";

  void Init() override;
  void ToBack() override;
  void OpenWXMini();

  engine::Ref<engine::RawImage> rawImage;
  engine::Ref<engine::Image> bgImage;
  engine::Ref<engine::Text> text;
};

}  // namespace Client
