/*
 * Walks the player through the unclaimed entries of a prize answer and handles the return from a
 * store review. ShowReward finds the next entry with Status 0 and builds its cells from a hidden
 * template; a successful claim sets that Status to 1 and searches on from there. The Status lives
 * in the shared answer, so it outlasts the window's own position, m_index. Leaving through ToBack
 * also moves the prompt queue on.
 */
#include "account/rewards/UIUserPrizePanel.h"

#include "adventure/LifeConfigData.h"
#include "adventure/RewardPanel.h"
#include "base/LogManager.h"
#include "base/MJson.h"
#include "base/UJson.h"
#include "engine/scene/Engine.h"
#include "net/messages/CommonNetRequest.h"
#include "resource/RBlueprint.h"
#include "ui/PromptManager.h"
#include "ui/RewardItemParam.h"
#include "ui/UIManager.h"

namespace Client {

void UIUserPrizePanel::Init() {
  WWindow::Init();
  // The template stays hidden; AddItem copies it and switches on the copy.
  if (cachaItem) cachaItem->SetActive(false);
}

void UIUserPrizePanel::Show(std::any param) {
  auto* answer = std::any_cast<std::shared_ptr<UserPrizeRsp>>(&param);
  if (!answer || !*answer) {
    LogManager::LogWarning("the prize window was opened without a prize answer");
    return;
  }
  m_Param_ = std::move(param);
  m_index = 0;
  m_userPrizeRsp = *answer;
  // Drawn before the base Show, so the window appears with its entry already filled in.
  if (!ShowReward()) {
    // Nothing left to claim: the next prompt instead of an empty window.
    PromptManager::Singleton().DoNext();
    return;
  }
  WWindow::Show();
  // Removing first keeps a single registration when the window is shown again without a Hide
  // between; with two, one press would claim twice.
  RemoveUIClickListener(getBtn.get(), Delegate<>(this, &UIUserPrizePanel::OnGetClick));
  AddUIClickListener(getBtn.get(), Delegate<>(this, &UIUserPrizePanel::OnGetClick));
}

// Null stands for no answer, an index out of range or an empty slot in the list, so callers need
// only one check.
std::shared_ptr<PrizedetailListData> UIUserPrizePanel::Entry(int index) const {
  if (!m_userPrizeRsp) return nullptr;
  const RecordList<PrizedetailListData>& entries = Items(m_userPrizeRsp->data);
  return index >= 0 && index < static_cast<int>(entries.size()) ? entries[index] : nullptr;
}

bool UIUserPrizePanel::ShowReward() {
  const int count = m_userPrizeRsp ? static_cast<int>(Items(m_userPrizeRsp->data).size()) : 0;
  // Searches with a local index, so m_index keeps its value when nothing is found. With statuses
  // 1, 1, 0 and m_index 0 it stops at 2; with 1, 1, 1 it reaches the count and returns false.
  int at = m_index;
  while (at < count && (!Entry(at) || Entry(at)->Status != 0)) ++at;
  if (at >= count) return false;
  m_index = at;
  const std::shared_ptr<PrizedetailListData> entry = Entry(at);
  m_currenRewardListData = JsonParse(entry->Prizedetail);
  // The previous entry's cells have to go first, or its prizes would stand beside the new ones.
  DestroyItem();
  for (const auto& prize : m_currenRewardListData)
    if (UserPrizeItem* cell = AddItem(prize)) userPrizeItems.emplace_back(cell);
  if (titleText) titleText->set_text(entry->Title);
  if (desText) desText->set_text(entry->Reason);
  return true;
}

RecordList<PrizedetailData> UIUserPrizePanel::JsonParse(const std::string& jsonStr) {
  RecordList<PrizedetailData> list;
  if (jsonStr.empty()) return list;
  try {
    Framework::JsonNode node = Framework::UJson::ToObject(jsonStr);
    MJson::ParseArray(Framework::UJson::AsNode(node), list);
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("system prizes could not be read: ") + e.what());
    // Drops prizes read before the error, so an entry shows its whole list or none of it.
    list.clear();
  }
  return list;
}

UserPrizeItem* UIUserPrizePanel::AddItem(const std::shared_ptr<PrizedetailData>& prize) {
  if (!cachaItem || !parent || !prize) return nullptr;
  engine::SceneObject* copy = RBlueprint::Instantiate(cachaItem.get(), parent.get());
  if (!copy) return nullptr;
  copy->SetActive(true);
  UserPrizeItem* cell = copy->GetComponent<UserPrizeItem>();
  // A template without the component still works: the copy is given one.
  if (!cell) cell = &copy->AddComponent<UserPrizeItem>();
  cell->SetItemData(prize, true);
  return cell;
}

void UIUserPrizePanel::DestroyItem() {
  for (auto& cell : userPrizeItems)
    if (cell) engine::Destroy(&cell->sceneObject());
  userPrizeItems.clear();
}

void UIUserPrizePanel::OnGetClick() {
  const std::shared_ptr<PrizedetailListData> entry = Entry(m_index);
  if (!entry || entry->Status != 0) return;
  // The callback holds the entry and the answer it was pressed for, since both the window and its
  // answer may have changed when it runs.
  engine::Ref<UIUserPrizePanel> self(this);
  std::shared_ptr<UserPrizeRsp> answer = m_userPrizeRsp;
  CommonNetRequest::Singleton().REQGetPrizeByType(PRIZETYPE::SYSTEM, entry->Id, 0, [self, entry, answer] {
    // Set before the window check, so the claim is remembered in the shared answer even if the
    // window is gone.
    entry->Status = 1;
    // A newer answer may be on display by now; its position must not move because of a claim from
    // the older one.
    if (!self || self->m_userPrizeRsp != answer) return;
    self->OnClaimed(entry);
  });
}

void UIUserPrizePanel::OnClaimed(const std::shared_ptr<PrizedetailListData>& entry) {
  // Steps on only if the claimed entry is still the current one. A second callback for the same
  // entry finds m_index already past it and skips nothing.
  if (Entry(m_index) == entry) ++m_index;
  if (!ShowReward()) ToBack();
}

void UIUserPrizePanel::Hide() {
  m_index = 0;
  RemoveUIClickListener(getBtn.get(), Delegate<>(this, &UIUserPrizePanel::OnGetClick));
  WWindow::Hide();
}

void UIUserPrizePanel::ToBack() {
  PromptManager::Singleton().DoNext();
  WWindow::ToBack();
}

void AppStoreEvaluation::Show() {
  // Forgets a pause from an earlier showing, which would otherwise let a mere resume open the
  // reward.
  isLoad = false;
  WWindow::Show();
}

void AppStoreEvaluation::OnApplicationPause(bool paused) {
  if (!activeInHierarchy() || Hiding()) return;
  LogManager::Log(std::string("store review: application pause ") + (paused ? "true" : "false"));
  if (paused) {
    isLoad = true;
    return;
  }
  if (!isLoad) return;
  // Cleared before leaving, so a further resume cannot open the reward window a second time.
  isLoad = false;
  ToBack();
  // Without a review task the reward window opens with 0 hearts.
  auto task = LifeConfigData::Instance().GetTaskDateByType(TASKTYPE::EVALUATE);
  UIManager::ShowWindow(RewardPanel::kPath,
                        RewardItemParam(REWARDITEMTYPE::LIFE, task ? task->rewardHeart : 0, nullptr, REWARDTYPE::GETREWARD));
}

}  // namespace Client
