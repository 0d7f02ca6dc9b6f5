/*
 * Runs the window in which a level's tutorial is exchanged for coins or learning cards. Show
 * stores the level and its origin and asks for the single-level offer, whose product id an
 * exchange needs. Both buy buttons check the player's balance first and then meet in
 * OnExchangeClick, where two flags hold back further presses while a request is out. The answer
 * goes to the static OnExchanged, which updates the shared player and level data before it touches
 * the window, since the window may be gone by then.
 */
#include "account/rewards/UITutorialExchangePanel.h"

#include <functional>
#include <utility>

#include "account/pay/PayLabels.h"
#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/RewardMessages.h"
#include "ui/Toast.h"
#include "ui/UITools.h"
#include "ui/UIManager.h"

namespace Client {

void UITutorialExchangePanel::Init() { WWindow::Init(); }

// The offer request goes out before the parameter is read because it names no level. Its answer
// may arrive after the window is drawn, or not at all, and OnExchangeClick allows for both.
void UITutorialExchangePanel::Show(std::any param) {
  WWindow::Show(param);
  ExchangeMapREQ();
  if (const auto* given = std::any_cast<TutorialExchangeParam>(&param)) {
    m_tutorialExchangeParam = *given;
  } else {
    LogManager::LogWarning("UITutorialExchangePanel opened without a level");
    // Overwrites what an earlier opening left, so that a press cannot buy that opening's level.
    m_tutorialExchangeParam = {};
  }
  m_mapListData = m_tutorialExchangeParam.mapListData;
  InitUI();
  RecordByOrigin(m_tutorialExchangeParam.From, DATA_RECORD_TYPE::CODE_LEVEL_LEARN_BUY_LOAD, DATA_RECORD_TYPE::CODE_LEVEL_LOSE_LEARN_BUY_LOAD);
}

// Level 5 of section 2 is titled with "2-5", and a coin price of 300 reads "x300". Without a level
// the texts stay as they are.
void UITutorialExchangePanel::InitUI() {
  if (!m_mapListData) return;
  const MapListData& level = *m_mapListData;
  PayLabels::Set(title, "永久获取关卡 " + std::to_string(level.Scenesid) + "-" + std::to_string(level.Mapno) + "教程");
  PayLabels::Set(cardCountText, "x" + std::to_string(level.Videoprice));
  PayLabels::Set(coinCountText, "x" + std::to_string(level.Coinprice));
}

void UITutorialExchangePanel::ExchangeMapREQ() {
  engine::Ref<UITutorialExchangePanel> self(this);
  catalogue::SendRequest(std::make_shared<MapBuyProductReq>(), [self](MapBuyProductRsp& rsp) {
    // An answer without an offer leaves the one already held in place.
    if (self && rsp.oneMap) self->m_oneMapData = rsp.oneMap;
  });
}

void UITutorialExchangePanel::OnCoinBuyClick() {
  // Recorded ahead of the checks, so a press that ends for lack of coins is counted too.
  RecordByOrigin(m_tutorialExchangeParam.From, DATA_RECORD_TYPE::CODE_LEVEL_LEARN_BUY_GOLD_CLICK,
                 DATA_RECORD_TYPE::CODE_LEVEL_LOSE_LEARN_BUY_GOLD_CLICK);
  if (!m_mapListData) return;
  if (UITools::CheckEnough(GROWTHTYPE::GOLDCOINS, m_mapListData->Coinprice) == UITools::RESULT::LACK) return;
  OnExchangeClick(EXCHANGTUTORIALTYPE::COIN);
}

void UITutorialExchangePanel::OnCardBuyClick() {
  RecordByOrigin(m_tutorialExchangeParam.From, DATA_RECORD_TYPE::CODE_LEVEL_LEARN_BUY_CARD_CLICK,
                 DATA_RECORD_TYPE::CODE_LEVEL_LOSE_LEARN_BUY_CARD_CLICK);
  if (!m_mapListData) return;
  if (UITools::CheckEnough(GROWTHTYPE::LEARNINGCARD, m_mapListData->Videoprice) == UITools::RESULT::LACK) return;
  OnExchangeClick(EXCHANGTUTORIALTYPE::LEARDCARD);
}

void UITutorialExchangePanel::OnExchangeClick(EXCHANGTUTORIALTYPE type) {
  // Both buttons share these flags: a card press is also ignored while a coin exchange is under
  // way.
  if (m_exchanging || m_askingOffer || !m_mapListData) return;
  engine::Ref<UITutorialExchangePanel> self(this);
  // Without an offer there is no product id to send. This press only fetches one, and the player
  // has to press again to buy.
  if (!m_oneMapData) {
    m_askingOffer = true;
    catalogue::SendRequest(
        std::make_shared<MapBuyProductReq>(),
        [self](MapBuyProductRsp& rsp) {
          if (!self) return;
          self->m_askingOffer = false;
          if (rsp.oneMap) self->m_oneMapData = rsp.oneMap;
        },
        [self] {
          // The failure path must clear the flag as well, or every later press would stop at the
          // guard above.
          if (self) self->m_askingOffer = false;
        });
    return;
  }
  m_exchanging = true;
  // Level and origin are held by the callbacks themselves, because another Show may replace the
  // members before the answer comes. The answer then still marks and records the level that was
  // pressed.
  std::shared_ptr<MapListData> level = m_mapListData;
  const std::string from = m_tutorialExchangeParam.From;
  catalogue::SendRequest(
      std::make_shared<ExchangeProductReq>(m_oneMapData->productId, level->Mapid, static_cast<int32_t>(type)),
      [self, level, type, from](ExchangeProductRsp& rsp) {
        if (self) self->m_exchanging = false;
        OnExchanged(rsp, level, type, from, self);
      },
      [self, from] {
        if (self) self->m_exchanging = false;
        RecordByOrigin(from, DATA_RECORD_TYPE::CODE_LEVEL_LEARN_BUY_FAIL_CALLBACK,
                       DATA_RECORD_TYPE::CODE_LEVEL_LOSE_LEARN_BUY_FAIL_CALLBACK);
      });
}

// The counts and the level are the player's whatever became of the window;
// going back and the tutorial page are the window's.
void UITutorialExchangePanel::OnExchanged(const ExchangeProductRsp& rsp, const std::shared_ptr<MapListData>& level,
                                          EXCHANGTUTORIALTYPE type, const std::string& from,
                                          const engine::Ref<UITutorialExchangePanel>& self) {
  GameGrowthNumData& numbers = GameData::growthNumData();
  if (rsp.lifeCount > 0) numbers.set_LifeCount(rsp.lifeCount);
  if (rsp.learningCard > 0) numbers.set_LearningCard(rsp.learningCard);
  if (rsp.coin > 0) numbers.set_GoldCoins(rsp.coin);
  // Without a video address the level is not marked bought, and neither a toast nor an event
  // follows.
  if (rsp.videoUrl.empty()) return;
  level->Videourl = rsp.videoUrl;
  // Section -1 stands in when there is no player data.
  const auto player = DataManager::Singleton().playerData();
  GameData::mapData().UpdateLevelBuy(player ? player->selectedSection : -1, level->Mapid, 1);
  AddMessage<int>(kBoughtKey, 1);
  Toast::Show("教程兑换成功");
  RecordByOrigin(from, DATA_RECORD_TYPE::CODE_LEVEL_LEARN_BUY_SUCCESS_CALLBACK,
                 DATA_RECORD_TYPE::CODE_LEVEL_LOSE_LEARN_BUY_SUCCESS_CALLBACK);
  if (type == EXCHANGTUTORIALTYPE::LEARDCARD)
    DataRecord::Buy(REWARDITEMTYPE::TUTORIAL, 1, level->Videoprice);
  else
    DataRecord::Use(REWARDITEMTYPE::COIN, level->Coinprice, 0);
  // Everything up to here works on shared data and must also happen for a closed window; going
  // back needs the window itself.
  if (!self) return;
  self->ToBack();
  // The callback shares ownership of the level, so the tutorial page can open after this window
  // has let go of it.
  std::function<void()> openTutorial = [level] { UIManager::ShowWindow(kWebTutorialPanel, level); };
  UIManager::ShowWindow(kLoadingWindow, openTutorial);
}

void UITutorialExchangePanel::RecordByOrigin(const std::string& from, DATA_RECORD_TYPE fromCoding,
                                             DATA_RECORD_TYPE fromFail) {
  if (from == kCodingWindow)
    DataRecord::RecordEvent(fromCoding);
  else if (from == kCodingFailWindow)
    DataRecord::RecordEvent(fromFail);
}

}  // namespace Client
