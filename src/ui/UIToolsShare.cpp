/*
 * Packs the sharing details into one ShareDesParam and picks the window that receives it; for LIFE
 * and INVITE the choice depends on whether a picture file is already stored.
 */
#include "core/utils/FileUtils.h"
#include "ui/SharePicture.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"

namespace Client {

namespace {
constexpr const char* kShareDesPanel = "Kelmarks/UI/Main/UIShareDesPanel";
constexpr const char* kShareWindow = "Kelmarks/UI/Main/Share/UIShareWindow";
}  // namespace

void UITools::ShareByType(SHARETYPE type, const std::string& rate, const std::string& level,
                          const std::string& reserve) {
  // Travels inside a std::any, so the receiving window must cast to exactly ShareDesParam.
  ShareDesParam param;
  param.Rate = rate;
  param.Level = level;
  param.shareType = type;
  switch (type) {
    case SHARETYPE::LEVEL:
      UIManager::ShowWindow(kShareDesPanel, param);
      break;
    case SHARETYPE::LIFE:
    case SHARETYPE::INVITE:
      // The path depends on the type, so a stored LIFE picture does not stand in for a missing
      // INVITE one unless both share a path. The file is looked up on each call.
      UIManager::ShowWindow(FileUtils::FileExists(SharePicture::PathOfStoredPlayer(type)) ? kShareDesPanel : kShareWindow,
                            param);
      break;
    case SHARETYPE::COURESE:
      // Only this kind passes reserve on; for the others the argument is ignored.
      param.Reserve = reserve;
      UIManager::ShowWindow(kShareDesPanel, param);
      break;
  }
}

}  // namespace Client
