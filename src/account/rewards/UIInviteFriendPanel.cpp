/*
 * Builds the invitation window from server data kept in GameData. Show only sends the log request;
 * the answer is stored, the inviter's name is saved, and then the window is shown and InitUI fills
 * it. The list view pulls its rows through OnGetItemByIndex, which reads m_inviteListData, so that
 * list has to be set before the item count. BindingUpdate draws the binding part from inviteState,
 * both from InitUI and on each update_inviteFriend message.
 */
#include "account/rewards/UIInviteFriendPanel.h"

#include "account/rewards/InviteFriendItem.h"
#include "adventure/LifeConfigData.h"
#include "base/LogManager.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "net/messages/RewardMessages.h"
#include "ui/UITools.h"

namespace Client {

namespace {
void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetShown(engine::Component* c, bool shown) {
  if (c) c->sceneObject().SetActive(shown);
}
std::string Hearts(TASKTYPE type) {
  // A task that is not configured reads as x0.
  auto task = LifeConfigData::Instance().GetTaskDateByType(type);
  return "x" + std::to_string(task ? task->rewardHeart : 0);
}
}  // namespace

void UIInviteFriendPanel::Init() {
  WWindow::Init();
  // The list view is set up once, even if Init runs again. On the first Init the log is still
  // empty, so the callback gives null for the initial rows until InitUI sets the real count.
  if (engine::LoopListView* list = mLoopListView.get(); list && !list->ListViewInited()) {
    engine::Ref<UIInviteFriendPanel> self(this);
    list->InitListView(kInitialRows, [self](engine::LoopListView& l, int index) -> engine::LoopListViewItem* {
      return self ? self->OnGetItemByIndex(l, index) : nullptr;
    });
  }
  // The flag keeps it to one subscription however often Init runs; OnDestroyed clears it.
  if (!m_subscribed) {
    m_subscribed = true;
    Subcribe<int>("update_inviteFriend", MessageHandler<int>(this, &UIInviteFriendPanel::OnInviteFriend));
  }
}

void UIInviteFriendPanel::OnDestroyed() {
  if (m_subscribed && cachedSceneObject()) Unsubscribe<int>("update_inviteFriend");
  m_subscribed = false;
  WWindow::OnDestroyed();
}

void UIInviteFriendPanel::Show() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INVITATION_LOAD);
  REQInviteLog();
}

void UIInviteFriendPanel::REQInviteLog() {
  engine::Ref<UIInviteFriendPanel> self(this);
  catalogue::Send<InviteLogReq>([self](InviteLogRsp& rsp) {
    auto answer = catalogue::Keep(rsp);
    // Stored before InitUI, which reads the log back from here. This and the saved name do not
    // need the window, so they come before the check of self.
    GameData::playerInfoData().set_inviteRsp(answer);
    if (auto player = DataManager::Singleton().playerData()) {
      player->FromUserName = answer->fromUserName;
      DataManager::Singleton().SaveData<PlayerSetting>(false);
    }
    if (!self) return;
    // The base version is named on purpose: the override would send the request again and the
    // window would not open.
    self->WWindow::Show();
    self->InitUI();
    AddMessage<int>("update_inviteFriend", 1);
  });
}

void UIInviteFriendPanel::InitUI() {
  const auto answer = GameData::playerInfoData().inviteRsp();
  // Without an answer the list is empty, and the introduction takes the place of the rows.
  m_inviteListData = answer ? Items(answer->data) : RecordList<InviteLogListData>{};
  if (!m_inviteListData.empty()) {
    SetShown(introduceGo.get(), false);
    SetShown(mLoopListView.get(), true);
    if (engine::LoopListView* list = mLoopListView.get()) {
      list->SetListItemCount(static_cast<int>(m_inviteListData.size()));
      // The rows in sight show the new log's entries, not the last opening's.
      list->RefreshAllShownItem();
    }
  } else {
    SetShown(introduceGo.get(), true);
    SetShown(mLoopListView.get(), false);
  }
  if (invitaText) invitaText->set_text(Hearts(TASKTYPE::INVITE));
  if (bindText2) bindText2->set_text(Hearts(TASKTYPE::BINDING));
  if (bindText) bindText->set_text(Hearts(TASKTYPE::BINDING));
  BindingUpdate();
}

void UIInviteFriendPanel::OnInviteFriend(const std::string&, const int&) { BindingUpdate(); }

void UIInviteFriendPanel::BindingUpdate() {
  const int state = GameData::lifeData().MylifeResData()->inviteState;
  LogManager::Log("GameData.lifeData.MylifeResData.inviteState " + std::to_string(state));
  struct Looks {
    bool haveReward, tips, person, noName, invite, reward;
  };
  Looks looks{};
  // The values follow the field order of Looks. State 0 offers the button for entering a code,
  // state 1 the button for taking the binding reward, and state 2 shows the inviter's name with
  // neither button. In state 1, for example, tips, noName and reward are true and the rest false.
  // Another state returns before anything is switched, so the window keeps its present look.
  switch (state) {
    case 0: looks = {false, true, false, true, true, false}; break;
    case 1: looks = {false, true, false, true, false, true}; break;
    case 2: looks = {true, false, true, false, false, false}; break;
    default: return;
  }
  SetShown(haveRewardText.get(), looks.haveReward);
  SetShown(rewardTipsImg.get(), looks.tips);
  SetShown(invitePersonText.get(), looks.person);
  if (looks.person) {
    auto player = DataManager::Singleton().playerData();
    ToolsFunctions::SetUserName(player ? player->FromUserName : std::string(), invitePersonText.get(), 6);
  }
  SetShown(NohaveNameText.get(), looks.noName);
  SetShown(inviteBtn.get(), looks.invite);
  SetShown(rewardBtn.get(), looks.reward);
}

engine::LoopListViewItem* UIInviteFriendPanel::OnGetItemByIndex(engine::LoopListView& list, int index) {
  if (index < 0 || index >= static_cast<int>(m_inviteListData.size()) || !m_inviteListData[index]) return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem(kRow);
  if (!item) return nullptr;
  // The list view hands out used row objects again, so the component is looked up first and added
  // only where there is none. InitUI runs once per row object, guarded by the item's flag, while
  // the index and record are set each time.
  InviteFriendItem* row = item->sceneObject().GetComponent<InviteFriendItem>();
  if (!row) row = &item->sceneObject().AddComponent<InviteFriendItem>();
  if (!item->IsInitHandlerCalled()) {
    item->set_IsInitHandlerCalled(true);
    row->InitUI();
  }
  row->m_index = index;
  row->SetItemData(m_inviteListData[index]);
  return item;
}

void UIInviteFriendPanel::OnGetRewardClick() {
  // No invite record is named, unlike in a friend's claim, so the id is 0. No success handler is
  // passed either: this method itself changes neither the state nor the buttons.
  CommonNetRequest::Singleton().REQGetPrizeByType(PRIZETYPE::BIND, 0, 0, nullptr);
}

void UIInviteFriendPanel::OnBindInviteClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INVITATION_INVITED_CLICK);
  // The code window reports back through update_inviteFriend, so nothing is awaited here.
  UIManager::ShowWindow(kInvitePanel);
}

void UIInviteFriendPanel::OnInviteFriendClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INVITATION_INVITE_CLICK);
  UITools::ShareByType(SHARETYPE::INVITE, "", "", "");
}

}  // namespace Client
