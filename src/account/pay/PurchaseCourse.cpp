#include "account/pay/PurchaseCourse.h"

#include <memory>

#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "ui/UIManager.h"
#include "ui/WebUrlParam.h"

namespace Client {

void PurchaseCourse::OnClick() {
  auto page = std::make_shared<WebUrlParam>();
  const auto player = DataManager::Singleton().playerData();
  page->m_params = {GameData::ConfigData().BianChengApiH5PayUrl(), "token", player ? player->UserToken : ""};
  page->isProtrait = false;
  page->isCombinParams = true;
  page->isNeedNav = false;
  OpenH5Page(page);
}

void PurchaseCourse::Exit() {
  if (WWindow* entrance = UIManager::GetWWindow(kCodeEntrancePanel)) entrance->sceneObject().SendMessage("Refresh");
  ToBack();
}

}  // namespace Client
