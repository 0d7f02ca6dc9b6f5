/*
 * Offers the platform buttons and turns a click into the kind of share that the window's parameter
 * asks for. Show stores the parameter in shareParam, takes the kit's handler and attaches the
 * background click; OnShareClick later works from that stored copy. The kit's answer comes back
 * through OnShareResultHandler, and OnHide detaches the background click.
 */
#include "platform/share/UIShareDesPanel.h"

#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/TextConfig.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/PlayerData.h"
#include "platform/ShareManeger.h"
#include "platform/share/ShareResults.h"
#include "platform/share/ShareText.h"
#include "ui/SharePicture.h"

namespace Client {

namespace {

void HideButton(const engine::Ref<UIButtonExtension>& button) {
  if (button) button->sceneObject().SetActive(false);
}

}  // namespace

void UIShareDesPanel::Show() {
  // The pointer form of any_cast gives null for an empty or different parameter instead of
  // throwing; shareParam then keeps its earlier value.
  if (const auto* given = std::any_cast<ShareDesParam>(&param())) shareParam = *given;
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SHARE_LOAD);
  ShareResults::TakeHandler(*this);
  if (bg) {
    const Delegate<> close(this, &UIShareDesPanel::OnBgClick);
    // Removing first keeps a second Show without a hide in between from leaving two listeners on
    // the background.
    RemoveUIClickListener(bg.get(), close);
    AddUIClickListener(bg.get(), close);
  }
  // Colour channels run from 0 to 1, so an alpha of 167 out of 255 becomes about 0.65 black.
  if (m_maskbg) m_maskbg->set_color(engine::Color(0, 0, 0, 167.0f / 255.0f));
  ApplyReviewRules();
  WWindow::Show();
}

void UIShareDesPanel::ApplyReviewRules() {
  if (Global::IsDeliverIOS()) {
    if (!ShareManeger::HasInstalled_WX())
      for (auto* b : {&wxbtn, &wxfbtn, &other_wxbtn, &other_wxfbtn}) HideButton(*b);
    if (!ShareManeger::HasInstalled_QQ())
      for (auto* b : {&other_qqbtn, &other_zonebtn, &qqbtn, &zonebtn}) HideButton(*b);
  }
  HideButton(other_qqbtn);
  HideButton(other_zonebtn);
}

void UIShareDesPanel::OnHide() {
  // The delegate is built anew from the same object and method as in Show; the two must stay alike
  // for the removal to find it.
  if (bg) RemoveUIClickListener(bg.get(), Delegate<>(this, &UIShareDesPanel::OnBgClick));
  WWindow::OnHide();
}

// Section 2, level 5, rate "80" and grade "A" fill {0} to {3} in that order. Moments gets the
// filled sentence as its title too, while the other platforms get the fixed title. The rate is
// compared as text, so only exactly "0" counts as zero.
UIShareDesPanel::LevelTexts UIShareDesPanel::LevelShare(int platform, const ShareDesParam& param, int section,
                                                        int level) {
  const std::string s = std::to_string(section), l = std::to_string(level);
  // The message of a zero rate shows a fixed 61 %.
  const std::string t1 = FillShareText(kLevelText, {s, l, std::to_string(kShownRateForZero), param.Level});
  const std::string t2 = FillShareText(kLevelText, {s, l, param.Rate, param.Level});
  LevelTexts texts;
  texts.title = platform == static_cast<int>(engine::SharePlatformType::WeChatMoments) ? t2 : kLevelTitle;
  texts.message = param.Rate == "0" ? t1 : t2;
  return texts;
}

void UIShareDesPanel::OnShareClick(int index) {
  ShareResults::RecordClick(index);
  const std::string& link = GameConfig::Singleton().Share().link;
  switch (shareParam.shareType) {
    case SHARETYPE::LIFE:
    case SHARETYPE::INVITE:
      // Both picture kinds share this branch; the share type passed to PathOfStoredPlayer tells
      // them apart.
      ShareManeger::ShareImageByPlatform(index, TextConfig::GetString(TEXT_TYPE::TAVREL_CODE), link,
                                         SharePicture::PathOfStoredPlayer(shareParam.shareType));
      break;
    case SHARETYPE::LEVEL: {
      std::shared_ptr<PlayerData> player = DataManager::Singleton().playerData();
      // Without a player the section and level are both 0, and the text is still sent.
      const LevelTexts texts = LevelShare(index, shareParam, player ? player->selectedSection : 0,
                                          player ? player->selectedLevel : 0);
      ShareManeger::ShareTxetByPlatform(index, texts.title, texts.message, link);
      break;
    }
    case SHARETYPE::COURESE:
      // The link here is the parameter's Reserve, not the app's configured link.
      ShareManeger::ShareTxetByPlatform(index, kCourseTitle, kCourseText, shareParam.Reserve);
      break;
  }
}

void UIShareDesPanel::OnShareResultHandler(int /*reqID*/, engine::ShareResponseState state,
                                           engine::SharePlatformType /*type*/, const engine::ShareResultTable& result) {
  ShareResults::Handle(*this, state, result);
}

}  // namespace Client
