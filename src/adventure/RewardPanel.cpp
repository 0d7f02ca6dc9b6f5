/*
 * Runs the reward window from showing to dismissal. Show keeps a copy of the parameter and calls
 * SetData, which picks the title by kind and builds a row per prize through AddItem. ToBack
 * removes the rows and the mask listener, closes the window and runs the stored action.
 */
#include "adventure/RewardPanel.h"

#include "config/data/GameData.h"
#include "engine/assets/AssetKinds.h"
#include "core/Scene.h"
#include "engine/scene/Engine.h"
#include "resource/AudioManager.h"
#include "resource/RBlueprint.h"
#include "ui/PromptManager.h"
#include "ui/UITools.h"

namespace Client {

void RewardPanel::Show(std::any param) {
  // Hidden on each showing, because only the ABILITYUPLEVEL case turns it on again.
  if (abilityParent) abilityParent->SetActive(false);
  WWindow::Show(param);
  if (mask) {
    // One listener however often the window is shown.
    RemoveUIClickListener(mask.get(), Delegate<>(this, &RewardPanel::OnMaskClick));
    AddUIClickListener(mask.get(), Delegate<>(this, &RewardPanel::OnMaskClick));
  }
  if (AudioManager* audio = AudioManager::Singleton()) audio->Play(kRewardSound, nullptr);
  // The pointer form of any_cast gives null for another type instead of throwing; the reset then
  // drops the reward of an earlier showing.
  if (const auto* reward = std::any_cast<RewardItemParam>(&param))
    m_rewardItem = *reward;
  else
    m_rewardItem.reset();
  SetData();
}

void RewardPanel::SetData() {
  // Old rows go before the early return, so a showing without a reward has none left over.
  DestroyItem();
  if (!m_rewardItem) return;
  switch (m_rewardItem->TYPE) {
    case REWARDTYPE::PAYSUCC:
      if (m_textTitle) m_textTitle->set_text("购买成功");
      break;
    case REWARDTYPE::GETREWARD:
      if (m_textTitle) m_textTitle->set_text("获得奖励");
      break;
    case REWARDTYPE::DROP:
      if (m_textTitle) m_textTitle->set_text("首次三星奖励");
      break;
    case REWARDTYPE::ABILITYUPLEVEL: {
      if (m_textTitle) m_textTitle->set_text("等级提升");
      const auto rank = GameData::playerInfoData().myAlibityRankRsp();
      if (rank) {
        if (abilityName) abilityName->set_text(rank->nextAbilityName);
        if (abilityIcon) {
          abilityIcon->set_sprite(UITools::GetLightAbilityIconByLevel(rank->abilityLevel));
          abilityIcon->SetNativeSize();
        }
      }
      if (abilityParent) abilityParent->SetActive(true);
      break;
    }
  }
  // A reward made from just a kind and an action has no list; it shows its title without rows.
  if (!m_rewardItem->PrizeDatas) return;
  for (const auto& item : *m_rewardItem->PrizeDatas)
    if (UserPrizeItem* row = AddItem(item)) m_userPrizeItems.emplace_back(row);
}

UserPrizeItem* RewardPanel::AddItem(const std::shared_ptr<PrizedetailData>& data) {
  if (!cachaItem || !parent) return nullptr;
  engine::SceneObject* row = RBlueprint::Instantiate(cachaItem.get(), parent.get());
  if (!row) return nullptr;
  row->SetActive(true);
  UserPrizeItem* item = row->GetComponent<UserPrizeItem>();
  // The template may lack the component, so the copy gets one before the data is bound.
  if (!item) item = &row->AddComponent<UserPrizeItem>();
  item->SetItemData(data, false);
  return item;
}

void RewardPanel::DestroyItem() {
  // A row already destroyed elsewhere leaves an empty reference, which is skipped.
  for (auto& item : m_userPrizeItems)
    if (item) engine::Destroy(&item->sceneObject());
  m_userPrizeItems.clear();
}

void RewardPanel::ToBack() {
  if (Scene::Singleton().SceneName() == "Begin") PromptManager::Singleton().DoNext();
  DestroyItem();
  if (mask) RemoveUIClickListener(mask.get(), Delegate<>(this, &RewardPanel::OnMaskClick));
  WWindow::ToBack();
  // The action leaves the parameter before it runs: an action that shows this
  // window again keeps the new parameter's action.
  if (m_rewardItem && m_rewardItem->okAction) {
    RewardItemParam::Action action = std::move(m_rewardItem->okAction);
    // A moved-from std::function has an unspecified value; the null ensures that a second ToBack
    // finds no action.
    m_rewardItem->okAction = nullptr;
    action();
  }
}

}  // namespace Client
