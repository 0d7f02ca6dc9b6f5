/*
 * Shows the player's lives, the countdown to the next one, the card offers and one earning entry.
 * Init sets up the offer list and subscribes to two messages: the countdown tick drives Timer and
 * the life count, and the life update chooses what the earning entry shows. Show requests the
 * offers, whose answer fills m_atalist and refreshes the list. Life amounts and task states are
 * read from the shared game data at the time of use, not from a copy in the window. The two
 * buttons are shared by the share and review entries, so handlers are taken off before new ones
 * are added.
 */
#include "adventure/LifeInfoPanel.h"

#include "account/pay/CardExchangeItem.h"
#include "adventure/AdventureRequests.h"
#include "adventure/TaskListItem.h"
#include "config/Global.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "net/messages/AdventureMessages.h"
#include "ui/UITools.h"

namespace Client {

namespace {
void SetShown(engine::Component* c, bool shown) {
  if (c) c->sceneObject().SetActive(shown);
}

std::shared_ptr<LifeRsp> Life() { return GameData::lifeData().MylifeResData(); }
}  // namespace

void LifeInfoPanel::Init() {
  WWindow::Init();
  if (engine::LoopListView* list = exchangeListView.get(); list && !list->ListViewInited()) {
    engine::Ref<LifeInfoPanel> self(this);
    list->InitListView(kExchangeRows, [self](engine::LoopListView& l, int index) -> engine::LoopListViewItem* {
      return self ? self->OnGetItemByIndexEX(l, index) : nullptr;
    });
  }
  // The flag keeps a repeated Init from subscribing the same handlers twice, and tells OnDestroyed
  // whether there is anything to undo.
  if (!m_subscribed) {
    m_subscribed = true;
    Subcribe<int>("update_lifeCountDown", MessageHandler<int>(this, &LifeInfoPanel::OnLifeCountDown));
    Subcribe<std::shared_ptr<LifeRsp>>("update_life_ui",
                                       MessageHandler<std::shared_ptr<LifeRsp>>(this, &LifeInfoPanel::UpdateHpInfoViewUI));
  }
}

void LifeInfoPanel::OnStart() { DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_LOAD); }

void LifeInfoPanel::Show() {
  WWindow::Show();
  // The offers of the previous showing are dropped; until the new answer arrives, the row callback
  // finds no data and returns null.
  m_atalist.clear();
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_LOAD);
  ExchangeLifeREQ();
  ShowLifeCount();
}

void LifeInfoPanel::OnDestroyed() {
  if (m_subscribed && cachedSceneObject()) {
    Unsubscribe<int>("update_lifeCountDown");
    Unsubscribe<std::shared_ptr<LifeRsp>>("update_life_ui");
  }
  m_subscribed = false;
  WWindow::OnDestroyed();
}

void LifeInfoPanel::ExchangeLifeREQ() {
  engine::Ref<LifeInfoPanel> self(this);
  catalogue::Send<LifeProductReq>([self](LifeProductRsp& rsp) {
    // The window may be destroyed before the offers arrive, so the answer is dropped when self is
    // gone.
    if (!self) return;
    self->m_atalist = Items(rsp.lifeProduct);
    if (engine::LoopListView* list = self->exchangeListView.get()) list->RefreshAllShownItem();
  });
}

void LifeInfoPanel::ShowLifeCount() {
  if (!lifeCountText) return;
  lifeCountText->set_text(std::to_string(GameData::growthNumData().LifeCount()) + "/" +
                          std::to_string(Life()->maxLifeCount));
}

engine::LoopListViewItem* LifeInfoPanel::OnGetItemByIndexEX(engine::LoopListView& listView, int index) {
  // The list is set up for kExchangeRows rows however many offers the answer holds. With one
  // offer, index 1 is not below size 1, so that row gets null.
  if (index < 0 || index >= static_cast<int>(m_atalist.size()) || !m_atalist[index]) return nullptr;
  engine::LoopListViewItem* item = listView.NewListViewItem(kExchangeRow);
  if (!item) return nullptr;
  CardExchangeItem* row = item->sceneObject().GetComponent<CardExchangeItem>();
  // The row component is added only when the list item has none yet, so an item that already
  // carries one is simply filled again.
  if (!row) row = &item->sceneObject().AddComponent<CardExchangeItem>();
  ExchangeParam param;
  param.cardType = CARDEXCHANGTYPE::LIFE;
  param.mapId = 0;
  row->SetData(m_atalist[index], param, index, nouseText);
  return item;
}

engine::LoopListViewItem* LifeInfoPanel::OnGetItemByIndex(engine::LoopListView& listView, int index) {
  if (index < 0 || index >= static_cast<int>(taskItemDataList.size()) || !taskItemDataList[index]) return nullptr;
  engine::LoopListViewItem* item = listView.NewListViewItem(kTaskRow);
  if (!item) return nullptr;
  TaskListItem* row = item->sceneObject().GetComponent<TaskListItem>();
  if (!row) row = &item->sceneObject().AddComponent<TaskListItem>();
  row->SetItemData(taskItemDataList[index], index, this);
  return item;
}

// The count in the message is ignored: both texts are read from the game data.
void LifeInfoPanel::OnLifeCountDown(const std::string&, const int&) {
  Timer();
  ShowLifeCount();
}

// Asks for the life answer at zero or below, and at whole hours: 7200 % 3600 is 0, so that tick
// sends a request, while 7199 only updates the text. A tick at zero shows the full-lives text and
// returns before the countdown text can replace it.
void LifeInfoPanel::Timer() {
  const std::shared_ptr<LifeRsp> life = Life();
  const int countdown = life->lifeCountDown;
  if (countdown <= 0) {
    AdventureRequests::Current().REQLifeTaskInfo(true);
    if (m_timeText) {
      std::string text = kFullLivesText;
      // The 3 is the length of "{0}". kFullLivesText must keep that placeholder, because replace
      // throws when find returns npos.
      text.replace(text.find("{0}"), 3, std::to_string(life->maxLifeCount));
      m_timeText->set_text(text);
    }
    return;
  }
  if (countdown % 3600 == 0) AdventureRequests::Current().REQLifeTaskInfo(true);
  if (m_timeText)
    m_timeText->set_text("生命值在 <color=#B2681FFF>" + ToolsFunctions::SecondToHour(static_cast<float>(countdown), true) +
                         "</color> 后+1");
}

void LifeInfoPanel::UpdateHpInfoViewUI(const std::string&, const std::shared_ptr<LifeRsp>&) {
  // Puts the two texts into their share layout first; on the iOS delivery SetDesText then swaps
  // them and hides both buttons.
  SetShown(DesText.get(), false);
  SetShown(taskDesText.get(), true);
  if (Global::IsDeliverIOS()) SetDesText();
  else ShareUpdate();
}

void LifeInfoPanel::SetDesText() {
  if (DesText) {
    DesText->set_text(kIosHint);
    SetShown(DesText.get(), true);
  }
  SetShown(taskDesText.get(), false);
  SetShown(shareVeBtn.get(), false);
  SetShown(getBtn.get(), false);
}

void LifeInfoPanel::SetShareButtonLabel(const std::string& text) {
  if (!shareVeBtn) return;
  if (engine::Transform* label = shareVeBtn->transform().Find("Text"))
    if (auto* t = label->sceneObject().GetComponent<engine::Text>()) t->set_text(text);
}

// Taking the handlers off first keeps repeated life updates from stacking them, which would make
// one tap share or claim several times. An even shareState from 0 to 4 offers the share button,
// while 1 and 3 offer the claim button instead.
void LifeInfoPanel::ShareUpdate() {
  RemoveUIClickListener(getBtn.get(), Delegate<>(this, &LifeInfoPanel::OnGetShareClick));
  RemoveUIClickListener(shareVeBtn.get(), Delegate<>(this, &LifeInfoPanel::OnShareClick));
  if (taskDesText) taskDesText->set_text(kShareHint);
  switch (Life()->shareState) {
    case 0:
    case 2:
    case 4:
      SetShown(shareVeBtn.get(), true);
      AddUIClickListener(shareVeBtn.get(), Delegate<>(this, &LifeInfoPanel::OnShareClick));
      SetShown(getBtn.get(), false);
      SetShareButtonLabel("分享");
      break;
    case 1:
    case 3:
      SetShown(shareVeBtn.get(), false);
      SetShown(getBtn.get(), true);
      AddUIClickListener(getBtn.get(), Delegate<>(this, &LifeInfoPanel::OnGetShareClick));
      break;
    default:
      break;
  }
}

void LifeInfoPanel::EvaluateUpdate() {
  RemoveUIClickListener(getBtn.get(), Delegate<>(this, &LifeInfoPanel::OnGetEvaluationRewardClick));
  RemoveUIClickListener(shareVeBtn.get(), Delegate<>(this, &LifeInfoPanel::OnEvaluationClick));
  switch (Life()->reviewStatus) {
    case 0:
      if (taskDesText) taskDesText->set_text(kReviewHint);
      SetShown(shareVeBtn.get(), true);
      AddUIClickListener(shareVeBtn.get(), Delegate<>(this, &LifeInfoPanel::OnEvaluationClick));
      SetShareButtonLabel("评价");
      SetShown(getBtn.get(), false);
      break;
    case 1:
      if (taskDesText) taskDesText->set_text(kReviewHint);
      SetShown(shareVeBtn.get(), false);
      SetShown(getBtn.get(), true);
      AddUIClickListener(getBtn.get(), Delegate<>(this, &LifeInfoPanel::OnGetEvaluationRewardClick));
      break;
    case 2:
    // With these two states the entry turns into the daily share. The review handlers were removed
    // above, so the same buttons then run only the share handlers.
    case -1:
      ShareUpdate();
      break;
    default:
      break;
  }
}

void LifeInfoPanel::OnShareClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_EVERYDAYSHARE_CLICK);
  UITools::ShareByType(SHARETYPE::LIFE, "", "", "");
}

void LifeInfoPanel::OnGetShareClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_EVERYDAYSHARE_GET_CLICK);
  CommonNetRequest::Singleton().REQGetPrizeByType(PRIZETYPE::SHARE, 0, 0, nullptr);
}

void LifeInfoPanel::OnEvaluationClick() { DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_REVIEW_CLICK); }

void LifeInfoPanel::OnGetEvaluationRewardClick() {
  CommonNetRequest::Singleton().REQGetPrizeByType(PRIZETYPE::IOSEVAL, 0, 0, nullptr);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_REVIEW_GET_CLICK);
}

}  // namespace Client
