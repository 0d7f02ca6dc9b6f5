#pragma once
// Shares a work's page to WeChat, WeChat Moments or QQ with the works
// configuration's share text and the work's picture. Before the works
// configuration has come the share text is empty (logged).

#include <memory>
#include <string>

#include "config/data/PlayerData.h"
#include "engine/base/Object.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client::Works {

class DIYSharePanel : public WWindow {
 public:
  void Init() override;
  void OnShow() override;
  void OnShareWeChatBtnClick();
  void OnShareFriendZoneBtnClick();
  void OnShareQQBtnClick();

  const std::string& shareTitle() const { return workName; }
  const std::string& momentsTitle() const { return firendZoneTitle; }
  const std::string& url() const { return shareUrl; }

 private:
  std::string ShareContent() const;

  engine::Ref<UIButtonExtension> closeBtn, shareWeChatBtn, shareFriendZoneBtn, shareQQBtn;
  std::shared_ptr<WorkInfoData> workInfoData;
  std::shared_ptr<PlayerData> playerData;
  std::string firendZoneTitle, workName, shareUrl;
};

}  // namespace Client::Works
