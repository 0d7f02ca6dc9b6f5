/*
 * Shows one task through which a player can gain lives, and carries out its clicks. SetItemData
 * stores the task and calls UpdateUI, which first puts the widgets in a common state by task type
 * and then corrects them from the player's current life data. The click handlers record a usage
 * event and, for most of them, open a window or send a request. Text for counts is built in one
 * shared string member, so each result has to be used before the next is made.
 */
#include "adventure/TaskListItem.h"

#include "account/pay/ExchangeParam.h"
#include "adventure/AdventureRequests.h"
#include "adventure/LifeInfoPanel.h"
#include "adventure/RewardPanel.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "config/Global.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "net/messages/RewardMessages.h"
#include "ui/RewardItemParam.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"

namespace Client {

namespace {
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->set_text(text);
}
}  // namespace

// Touches the object only when its own active flag differs, so repeated updates cause no needless
// switching. A null object is ignored, which lets UpdateUI pass optional parts straight in.
void TaskListItem::SetActive(engine::SceneObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

// Returns a reference to the member str, which this and the next two methods all clear and refill.
// Copy the result if it must outlive the next call. StringJoint(1, 3) gives "1/3".
const std::string& TaskListItem::StringJoint(int numerator, int denominator) {
  str.clear();
  str += std::to_string(numerator) + "/" + std::to_string(denominator);
  return str;
}

const std::string& TaskListItem::StringJointAndX(int n) {
  str.clear();
  str += "x" + std::to_string(n);
  return str;
}

const std::string& TaskListItem::StringJointAndMoney(int n) {
  str.clear();
  str += "￥" + std::to_string(n);
  return str;
}

// A null task leaves m_taskType as it was and makes UpdateUI return at once, so the row keeps its
// last look.
void TaskListItem::SetItemData(std::shared_ptr<TaskItemData> itemData, int itemIndex, LifeInfoPanel* hpInfoView) {
  (void)itemIndex;
  m_itemData = std::move(itemData);
  if (m_itemData) m_taskType = m_itemData->taskType;
  m_hpInfoView = engine::Ref<LifeInfoPanel>(hpInfoView);
  UpdateUI();
}

// The order matters: the lines before the switch set defaults by task type, and the switch then
// overrides them from the server state. Moving a default below the switch would undo that.
void TaskListItem::UpdateUI() {
  if (!m_itemData) return;
  const TaskItemData& task = *m_itemData;
  const std::shared_ptr<LifeRsp> life = GameData::lifeData().MylifeResData();

  SetText(m_taskName, task.taskName);
  if (m_taskName) {
    // With a description the name sits 16 units higher, at 14 instead of -2, leaving room for the
    // second line.
    m_taskName->transform().set_localPosition(engine::Vec3{-220.8f, task.taskDes.empty() ? -2.0f : 14.0f, 0});
  }
  if (task.taskDes.empty()) {
    SetActive(m_taskDes, false);
  } else {
    SetActive(m_taskDes, true);
    SetText(m_taskDes, task.taskDes);
  }

  SetActive(m_isProgress, task.isProgress);
  SetText(m_rewardHeart, StringJointAndX(task.rewardHeart));
  SetText(m_haveedText, task.haveedText);
  SetText(m_noText, task.noText);

  SetActive(m_oneHeart, m_taskType != TASKTYPE::BUY);
  SetActive(m_moreHeart, m_taskType == TASKTYPE::BUY);
  SetActive(m_Btn0, m_taskType == TASKTYPE::BUY);
  SetActive(m_Btn1, m_taskType == TASKTYPE::SHARE);
  SetActive(m_Btn2, m_taskType == TASKTYPE::INVITE);
  SetActive(m_Btn3, m_taskType == TASKTYPE::BINDING);
  SetActive(m_BtnEvaluation, m_taskType == TASKTYPE::EVALUATE);
  // These four start hidden whatever the type; only a matching state in the switch turns one on.
  // For instance, m_Btn4 needs BINDING with inviteState 1.
  SetActive(m_Btn4, false);
  SetActive(m_Btn5, false);
  SetActive(m_BtnShre, false);
  SetActive(m_BtnGetEvaluationReward, false);
  // The heart label's parent is switched as a whole. It is turned on again here because a BUY task
  // with a buyItem hides it further down, and the row may have shown such a task before.
  engine::SceneObject* heartParent =
      m_rewardHeart && m_rewardHeart->transform().parent() ? &m_rewardHeart->transform().parent()->sceneObject() : nullptr;
  SetActive(heartParent, true);

  switch (m_taskType) {
    case TASKTYPE::BUY:
      if (task.buyItem) {
        SetText(m_rewardHeart, "");
        SetActive(heartParent, false);
      }
      if (Global::IsDeliverIOS()) Hide();
      else Show();
      break;
    case TASKTYPE::EVALUATE:
      SetText(m_progress, "");
      // 0 offers the review button, 1 the reward button, 2 shows m_haveedText and -1 shows
      // m_noText. Any other value keeps the defaults, with the review button on.
      switch (life->reviewStatus) {
        case 0:
          SetActive(m_BtnEvaluation, true);
          SetActive(m_BtnGetEvaluationReward, false);
          break;
        case 1:
          SetActive(m_BtnEvaluation, false);
          SetActive(m_BtnGetEvaluationReward, true);
          break;
        case 2:
          SetActive(m_haveedText, true);
          SetActive(m_noText, false);
          SetActive(m_BtnEvaluation, false);
          SetActive(m_BtnGetEvaluationReward, false);
          break;
        case -1:
          SetActive(m_haveedText, false);
          SetActive(m_noText, true);
          SetActive(m_BtnEvaluation, false);
          SetActive(m_BtnGetEvaluationReward, false);
          break;
        default:
          break;
      }
      break;
    case TASKTYPE::SHARE: {
      const int state = life->shareState;
      // States 0 to 2 read "0/1", 3 and 4 read "1/1". The branches below then show m_BtnShre up to
      // 2, m_Btn1 at 3 and m_haveedText at 4.
      if (state >= 0 && state <= 4) SetText(m_progress, StringJoint(state > 2 ? 1 : 0, 1));
      if (state >= 0 && state <= 2) {
        SetActive(m_Btn1, false);
        SetActive(m_noText, true);
        SetActive(m_haveedText, false);
        SetActive(m_BtnShre, true);
      } else if (state == 3) {
        SetActive(m_Btn1, true);
        SetActive(m_noText, false);
        SetActive(m_haveedText, false);
        SetActive(m_BtnShre, false);
      } else if (state == 4) {
        SetActive(m_Btn1, false);
        SetActive(m_noText, false);
        SetActive(m_haveedText, true);
        SetActive(m_BtnShre, false);
      }
      break;
    }
    case TASKTYPE::INVITE:
      SetText(m_progress, StringJoint(life->useCount, life->inviteCount));
      // Zero has to be tested first: 0 used of 0 invited would otherwise count as equal and show
      // the finished state. With 1 of 3 the row shows "1/3" and m_Btn2; with 3 of 3 it shows
      // m_haveedText and m_Btn5.
      if (life->inviteCount == 0) {
        SetActive(m_Btn2, false);
        SetActive(m_noText, true);
        SetActive(m_haveedText, false);
        SetActive(m_Btn5, false);
      } else if (life->inviteCount != life->useCount) {
        SetActive(m_Btn2, true);
        SetActive(m_noText, false);
        SetActive(m_haveedText, false);
        SetActive(m_Btn5, false);
      } else {
        SetActive(m_Btn2, false);
        SetActive(m_noText, false);
        SetActive(m_haveedText, true);
        SetActive(m_Btn5, true);
      }
      break;
    case TASKTYPE::BINDING:
      SetActive(m_noText, false);
      // The binding task is driven by inviteState: 0 shows m_Btn3, 1 shows m_Btn4 and 2 shows
      // m_haveedText, one at a time.
      switch (life->inviteState) {
        case 0:
          SetActive(m_Btn3, true);
          SetActive(m_Btn4, false);
          SetActive(m_haveedText, false);
          break;
        case 1:
          SetActive(m_Btn4, true);
          SetActive(m_Btn3, false);
          SetActive(m_haveedText, false);
          break;
        case 2:
          SetActive(m_haveedText, true);
          SetActive(m_Btn3, false);
          SetActive(m_Btn4, false);
          break;
        default:
          break;
      }
      break;
  }
}

// Opens the card exchange set to lives; mapId is 0 because the purchase is not tied to a map.
void TaskListItem::OnBuyClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_BUY_CLICK);
  ExchangeParam param;
  param.cardType = CARDEXCHANGTYPE::LIFE;
  param.mapId = 0;
  UIManager::ShowWindow(kCardExchangePanel, param);
}

void TaskListItem::OnBindClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_CONNECT_CLICK);
  UIManager::ShowWindow(kInvitePanel);
}

void TaskListItem::OnShareClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_EVERYDAYSHARE_CLICK);
  UITools::ShareByType(SHARETYPE::LIFE, "", "", "");
}

void TaskListItem::OnGetClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_EVERYDAYSHARE_GET_CLICK);
  CommonNetRequest::Singleton().REQGetPrizeByType(PRIZETYPE::SHARE, 0, 0, nullptr);
}

void TaskListItem::OnEvaluationClick() { DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_REVIEW_CLICK); }

void TaskListItem::OnGetEvaluationRewardClick() {
  CommonNetRequest::Singleton().REQGetPrizeByType(PRIZETYPE::IOSEVAL, 0, 0, nullptr);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_REVIEW_GET_CLICK);
}

// The answer's handler captures nothing and works through global data and messages, so it does not
// need this row to exist when the answer arrives.
void TaskListItem::REQGetShare() {
  catalogue::Send<GetShareReq>([](GetShareRsp& rsp) {
    // The popup needs the configured SHARE task for its heart count. Without one it is skipped,
    // but the life count below is still updated.
    if (auto share = LifeConfigData::Instance().GetTaskDateByType(TASKTYPE::SHARE))
      UIManager::ShowWindow(RewardPanel::kPath,
                            RewardItemParam(REWARDITEMTYPE::LIFE, share->rewardHeart, nullptr, REWARDTYPE::GETREWARD));
    // The count is stored before the message goes out, and the message carries the value read
    // back, so listeners see the same number as the stored data. The task info is requested last
    // to bring the rows up to date.
    GameData::growthNumData().set_LifeCount(rsp.lifeCount);
    AddMessage<int>("update_lifeCount", GameData::growthNumData().LifeCount());
    AdventureRequests::Current().REQLifeTaskInfo(true);
  });
}

}  // namespace Client
