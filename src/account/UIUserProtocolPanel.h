#pragma once
// The user-service and privacy agreements, fetched from the server once per
// window object (every "Orlenby" of them read as "Tavrel"). From the login
// side the window has the agree button, which sets "protoceToggle" to 1 when
// the begin window is registered; from the settings side it has none and a
// scroll view 72 higher.

#include <string>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class UIUserProtocolPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Login/UIUserProtocolWindow";

  enum class ProtocolType : int { Service = 0, Private = 1 };
  enum class FromType : int { Setting = 0, Login = 1 };
  struct ProtocolParam {
    ProtocolType protocolType = ProtocolType::Service;
    FromType fromType = FromType::Setting;
  };

  static std::string ReplaceMakerName(std::string text);

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void SelectService();
  void SelectPrivate();
  void SelectBtn(bool bSelectService);
  void Agree();

  std::string mUserService;
  std::string mUserPrivate;
  engine::Ref<engine::SceneObject> mServiceSelectObj;
  engine::Ref<engine::SceneObject> mServiceUnSelectObj;
  engine::Ref<engine::SceneObject> mPrivateSelectObj;
  engine::Ref<engine::SceneObject> mPrivateUnSelectObj;
  engine::Ref<engine::Text> mContent;
  engine::Ref<engine::Scrollbar> mScrollbar;
  ProtocolParam mProtocolParam;
  engine::Ref<engine::SceneObject> mConfireBtnObj;
  engine::Ref<engine::RectTransform> mScrollviewRT;
  engine::Vec2 mScrollviewV2{0, 0};

 private:
  void SelectKept();
};

}  // namespace Client
