/*
 * Shows what learning cards can be exchanged for and keeps the card count label current. Show
 * stores the parameter, empties the old offers and lets InitUI pick the request by card type; the
 * answer fills m_atalist and refreshes the rows. The list view pulls its rows from m_atalist
 * through OnGetItemByIndex, so the offers must be in place before a refresh.
 */
#include "account/pay/UICardExchangePanel.h"

#include "account/pay/CardExchangeItem.h"
#include "account/pay/PayLabels.h"
#include "base/LogManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "net/messages/CatalogueSupport.h"

namespace Client {

void UICardExchangePanel::Init() {
  WWindow::Init();
  if (engine::LoopListView* list = m_loopListView.get(); list && !list->ListViewInited()) {
    // The list keeps this callback, so it holds a Ref and tests it before use instead of relying
    // on a bare this.
    engine::Ref<UICardExchangePanel> self(this);
    list->InitListView(kRows, [self](engine::LoopListView& l, int index) -> engine::LoopListViewItem* {
      return self ? self->OnGetItemByIndex(l, index) : nullptr;
    });
  }
  // Init may run again; the flag keeps the window at one subscription, which OnDestroyed takes
  // back.
  if (!m_subscribed) {
    m_subscribed = true;
    Subcribe<int>("update_learningCard", MessageHandler<int>(this, &UICardExchangePanel::OnLearningCard));
  }
}

void UICardExchangePanel::OnDestroyed() {
  if (m_subscribed && cachedSceneObject()) Unsubscribe<int>("update_learningCard");
  m_subscribed = false;
  WWindow::OnDestroyed();
}

void UICardExchangePanel::OnLearningCard(const std::string&, const int& count) {
  PayLabels::Set(cardCountText, std::to_string(count));
}

void UICardExchangePanel::Show(std::any param) {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_BUY_LOAD);
  WWindow::Show(param);
  // Without a parameter the one of the last opening stays; before any, the
  // window shows only the card count (no title, no request).
  if (const auto* given = std::any_cast<ExchangeParam>(&param)) {
    m_exchangeParam = *given;
  } else if (param.has_value()) {
    LogManager::LogWarning("UICardExchangePanel: the parameter is not an ExchangeParam");
  }
  // Emptied before the request goes out, so life offers do not stay visible under the level title
  // while the answer is on its way.
  m_atalist.clear();
  PayLabels::Set(cardCountText, std::to_string(GameData::growthNumData().LearningCard()));
  InitUI();
}

void UICardExchangePanel::InitUI() {
  if (!m_exchangeParam) return;
  if (m_exchangeParam->cardType == CARDEXCHANGTYPE::LEVEL) {
    PayLabels::Set(title, kLevelTitle);
    ExchangeMapREQ();
  } else {
    PayLabels::Set(title, kLifeTitle);
    ExchangeLifeREQ();
  }
  RefreshRows();
}

void UICardExchangePanel::RefreshRows() {
  if (engine::LoopListView* list = m_loopListView.get(); list && list->ListViewInited()) list->RefreshAllShownItem();
}

void UICardExchangePanel::ExchangeLifeREQ() {
  engine::Ref<UICardExchangePanel> self(this);
  catalogue::Send<LifeProductReq>([self](LifeProductRsp& rsp) {
    if (!self) return;
    self->m_atalist = Items(rsp.lifeProduct);
    self->RefreshRows();
  });
}

// Turns the level answer into the life product form that the rows take. With both parts present,
// row 0 is the single level and row 1 all remaining ones; with allMap alone, that offer moves up
// to row 0.
void UICardExchangePanel::ExchangeMapREQ() {
  engine::Ref<UICardExchangePanel> self(this);
  catalogue::Send<MapBuyProductReq>([self](MapBuyProductRsp& rsp) {
    if (!self) return;
    if (rsp.oneMap) {
      auto one = std::make_shared<LifeProductData>();
      one->cardCount = rsp.oneMap->discountCard;
      // A single level has neither a remaining count nor a discount here, so both fields carry -1.
      // The other offer puts leftMaps into lifeCount: 5 levels left gives lifeCount 5.
      one->lifeCount = -1;
      one->productId = rsp.oneMap->productId;
      one->disCount = -1;
      self->m_atalist.push_back(one);
    }
    if (rsp.allMap) {
      auto all = std::make_shared<LifeProductData>();
      all->cardCount = rsp.allMap->discountCard;
      all->lifeCount = rsp.allMap->leftMaps;
      all->productId = rsp.allMap->productId;
      all->disCount = rsp.allMap->discount;
      self->m_atalist.push_back(all);
    }
    self->RefreshRows();
  });
}

// The list is set up for kRows entries whatever the answer holds. With one offer, index 1 fails
// the size test and gets no row.
engine::LoopListViewItem* UICardExchangePanel::OnGetItemByIndex(engine::LoopListView& list, int index) {
  if (!m_exchangeParam || index < 0 || index >= static_cast<int>(m_atalist.size()) || !m_atalist[index])
    return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem(kRow);
  if (!item) return nullptr;
  CardExchangeItem* row = item->sceneObject().GetComponent<CardExchangeItem>();
  // A row object without the component gets one here; one that already has it is filled again.
  if (!row) row = &item->sceneObject().AddComponent<CardExchangeItem>();
  row->SetData(m_atalist[index], *m_exchangeParam, index, cardCountText);
  return item;
}

void UICardExchangePanel::OnCardClick() { DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_BUY_RECHARGE_CLICK); }

}  // namespace Client
