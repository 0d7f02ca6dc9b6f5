/*
 * Builds the parameters of a work's web page, with IdePage supplying the address and kind for the
 * programming environment.
 */
#include "works/WorkPages.h"

#include "config/data/GameData.h"
#include "core/session/LoginSession.h"

namespace Client::Works {

std::shared_ptr<WebUrlParam> WorkPage(const std::string& address, int32_t workId, const char* worksType) {
  auto page = std::make_shared<WebUrlParam>();
  // The address comes first, then names and values in turn; the token is read at each call.
  page->m_params = {address, "workId", std::to_string(workId), "worksType", worksType, "token", LoginSession::Current().Token()};
  page->isProtrait = false;
  page->isNeedNav = false;
  return page;
}

std::shared_ptr<WebUrlParam> IdePage(int32_t workId) {
  return WorkPage(GameData::ConfigData().BianChengApiH5IdeUrl(), workId, kIdeWorksType);
}

}  // namespace Client::Works
