#pragma once
// The works score rules: a notice window whose text is its template's; close
// and confirm both hide it.

#include "engine/ui/Text.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIWindowType.h"
#include "ui/WWindow.h"

namespace Client::Works {

class DIYNoticePanel : public WWindow {
 public:
  static constexpr const char* kPath = UIWindowType::UI_DIY_NOTICE_PANEL;
  // The rules that go with the window: a point per praise, two per published
  // work, one per level passed in the app, fifty for joining the camp.
  static constexpr const char* descString =
      "1.每获得1个点赞+1分\n2.每发布1个作品+2分\n3.每通过<color=#ff877Bff>MirvexAPP</color>1个关卡+1分\n4.加入<color=#"
      "ff877Bff>Mirvex训练营</color>+50分";

  void Init() override;

 private:
  engine::Ref<engine::Text> descText;
  engine::Ref<UIButtonExtension> closeBtn, confirmBtn;
};

}  // namespace Client::Works
