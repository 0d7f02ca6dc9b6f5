/*
 * Opens the course shop page on a press; on leaving, refreshes the code entrance window if there
 * is one and then goes back.
 */
#include "account/pay/PurchaseCourse.h"

#include <memory>

#include "base/LogManager.h"
#include "config/data/GameData.h"
#include "config/data/TrustedPages.h"
#include "core/session/LoginSession.h"
#include "ui/UIManager.h"
#include "ui/WebUrlParam.h"

namespace Client {

void PurchaseCourse::OnClick() {
  auto page = std::make_shared<WebUrlParam>();
  const std::string& shop = GameData::ConfigData().BianChengApiH5PayUrl();
  page->m_params = {shop};
  // The page reads the login token from its query: it goes only over https.
  if (TrustedPages::IsHttps(shop)) {
    // Name and value are two neighbouring entries after the address, so the list holds three
    // entries, or just the address without https.
    page->m_params.push_back("token");
    page->m_params.push_back(LoginSession::Current().Token());
  } else {
    LogManager::LogWarning("course shop page: not an https address, opened without the login token");
  }
  page->isProtrait = false;
  page->isCombinParams = true;
  page->isNeedNav = false;
  OpenH5Page(page);
}

void PurchaseCourse::Exit() {
  // The refresh is sent before ToBack, and skipped when the entrance window isn't found.
  if (WWindow* entrance = UIManager::GetWWindow(kCodeEntrancePanel)) entrance->sceneObject().SendMessage("Refresh");
  ToBack();
}

}  // namespace Client
