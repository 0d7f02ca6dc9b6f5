/*
 * Builds the short texts that work cards show and the parameter of a work's preview page. The
 * functions keep no state of their own; the preview address and the login token are read at each
 * call.
 */
#include "works/community/WorkCardTexts.h"

#include <cmath>

#include "config/TextConfig.h"
#include "config/data/GameData.h"
#include "core/session/LoginSession.h"
#include "ui/UITools.h"
#include "works/community/WebPage.h"

namespace Client::Works {

std::string WithoutThumbnailSuffix(std::string url) {
  static const std::string kSuffix = "!img160";
  // The search resumes at the cut, so suffixes in a row all go: "a.png!img160!img160" becomes
  // "a.png".
  for (size_t at = url.find(kSuffix); at != std::string::npos; at = url.find(kSuffix, at)) url.erase(at, kSuffix.size());
  return url;
}

std::string NameLine(const std::string& workName) { return " " + UITools::CutUotStr(workName, 6) + " "; }

std::string AuthorLine(const std::string& authorName) { return UITools::CutUotStr(authorName, 6) + " "; }

std::string SectionPraiseLine(int32_t praiseCount) {
  if (praiseCount >= 10001) {
    const float tenThousands = static_cast<float>(praiseCount) / 10000.0f;
    // 14999 gives 1.4999 and shows 1, while 15000 gives 1.5 and shows 2.
    return std::to_string(std::lround(tenThousands)) + "万赞";
  }
  // Reached up to and including 10000, which is written out in full.
  return PraiseLine(praiseCount);
}

std::string PraiseLine(int32_t praiseCount) { return std::to_string(praiseCount) + "赞"; }

std::string PraisedLine(int32_t praiseCount) {
  return TextConfig::GetString(static_cast<int>(TEXT_TYPE::TEXT_CONFIG_DIYGOOD)) + std::to_string(praiseCount);
}

std::shared_ptr<WebUrlParam> PreviewPage(int32_t workId) {
  auto param = std::make_shared<WebUrlParam>();
  // The address leads and name and value pairs follow, so a new parameter must be added as two
  // strings, with numbers turned into text.
  param->m_params = {GameData::ConfigData().BianChengApiH5WorkPreviewUrl(),
                     "workId",
                     std::to_string(workId),
                     "worksType",
                     "1",
                     "token",
                     LoginSession::Current().Token()};
  SetPageLook(*param, false, false);
  return param;
}

}  // namespace Client::Works
