#pragma once
// Tells the child that a course is unlocked by joining the paid training camp
// (parameter false), or that a WeChat binding failed because the account has
// bought no camp course (parameter true). Confirm asks for the works
// configuration, then opens the payment mini program; the window stays open.

#include "engine/ui/Text.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIWindowType.h"
#include "ui/WWindow.h"

namespace Client::Works {

class DIYPayIntroPanel : public WWindow {
 public:
  static constexpr const char* kPath = UIWindowType::UI_DIY_PAY_INTRO_PANEL;
  static constexpr const char* descString = "您的微信账户未购买Mirvex训练营课程哦!";
  static constexpr const char* introString = "想学到有趣实用的编程课程吗？\n 快来加入Mirvex训练营\n 用你的想象力创造新的世界！";
  static constexpr const char* descString2 = "本课程为附赠课程，解锁该课程\n须完成以下条件：";
  static constexpr const char* introString2 = "加入Mirvex训练营";

  void Init() override;
  void OnShow() override;
  void OnConfirmBtnClicked();

 private:
  engine::Ref<engine::Text> descText, introText, title;
  engine::Ref<UIButtonExtension> closeBtn, confirmBtn;
};

}  // namespace Client::Works
