/*
 * Turns one RankListData record into the look of a leaderboard row. SetItemData keeps the record,
 * then sets the place, head picture, name, level count and ability medal in one pass. Each rank
 * branch sets both the medals and the place label, so a row filled a second time shows no leftover
 * from its earlier record.
 */
#include "adventure/RankItem.h"

#include <string>

#include "base/LogManager.h"
#include "config/ToolsFunctions.h"
#include "core/utils/StringUtils.h"
#include "engine/assets/AssetKinds.h"
#include "ui/UITools.h"

namespace Client {

void RankItem::SetItemData(const std::shared_ptr<RankListData>& myData, RANKTYPE type) {
  if (!myData) return;
  m_itemData = myData;
  m_rankType = type;
  const int rank = myData->Rank;
  if (rank == -1) {
    UpdateStar(0);
    if (indexText) {
      indexText->sceneObject().SetActive(true);
      indexText->set_text(">10000");
    }
  } else if (rank >= 1 && rank <= 3) {
    UpdateStar(rank);
    if (indexText) indexText->sceneObject().SetActive(false);
  } else {
    // Medal i answers to i + 1, so rank 0 matches none and turns them all off; rank 57 shows just
    // the text "57".
    UpdateStar(0);
    if (indexText) {
      indexText->sceneObject().SetActive(true);
      indexText->set_text(std::to_string(rank));
    }
  }
  if (defaultImg) defaultImg->sceneObject().SetActive(false);
  if (rawImage) rawImage->sceneObject().SetActive(true);
  UITools::SetHeadImgByURL(myData->HeadPhoto, rawImage.get(), this, nullptr, "ui_head_icon");
  ToolsFunctions::SetUserName(myData->UserName, nameText.get(), 6);
  if (abilityText) abilityText->set_text(std::to_string(myData->AbilityValue));
  if (desText) {
    const std::string count = std::to_string(myData->ThroughCount);
    // With a ThroughCount of 12, PROGRESS reads "新闯12关" (newly passed) and the other type "已闯12关"
    // (passed so far).
    desText->set_text(type == RANKTYPE::PROGRESS ? "新闯" + count + "关" : "已闯" + count + "关");
  }
  UpdateAbilityIcon(myData->AbilityLevel);
}

void RankItem::UpdateStar(int rank) {
  for (int i = 0; i < static_cast<int>(rankImgArr.size()); ++i)
    if (rankImgArr[i]) rankImgArr[i]->SetActive(rank == i + 1);
}

void RankItem::UpdateAbilityIcon(int abilityLevel) {
  if (!abilityImages) return;
  abilityImages->set_sprite(UITools::GetAbilityIconSpriteByLevel(abilityLevel));
  abilityImages->SetNativeSize();
}

void RankItem::OnPlayerClick() { LogManager::Log("OnPlayerClick m_index = " + std::to_string(m_index)); }

// Lets go of the two picture references before the base class tears down.
void RankItem::OnDestroyed() {
  rawImage = {};
  cirlcleImage = {};
  WObject::OnDestroyed();
}

}  // namespace Client
