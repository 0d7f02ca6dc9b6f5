/*
 * Shows the ability answer that GameData already holds; Show sends no request itself, so the
 * answer has to be stored before the window opens. InitUI runs only when both the player record
 * and that answer exist, otherwise the window opens with its contents unchanged.
 */
#include "adventure/UIAbilityPanel.h"

#include <string>

#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "engine/assets/AssetKinds.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"

namespace Client {

namespace {
void SetText(engine::Text* text, const std::string& value) {
  if (text) text->set_text(value);
}
void SetMedal(engine::Image* image, int level) {
  if (!image) return;
  // The sprite is set first, since SetNativeSize takes its size from the current sprite.
  image->set_sprite(UITools::GetAbilityIconSpriteByLevel(level));
  image->SetNativeSize();
}
}  // namespace

void UIAbilityPanel::Show() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_ABILITY_LOAD);
  WWindow::Show();
  m_playerData = DataManager::Singleton().playerData();
  if (!m_playerData) return;
  m_myAlibityRankData = GameData::playerInfoData().myAlibityRankRsp();
  if (m_myAlibityRankData) InitUI();
}

void UIAbilityPanel::InitUI() {
  const MyAlibityRankRsp& a = *m_myAlibityRankData;
  // Ranks 0 to 10000 are shown as numbers; 10001 or a negative rank reads ">10000".
  const bool unranked = a.rank > 10000 || a.rank < 0;
  SetText(RankText.get(), "总榜排名:" + (unranked ? std::string(">10000") : std::to_string(a.rank)));
  if (abilitySlider) {
    // The cast to float keeps the fraction: 30 of 120 fills 0.25 of the bar.
    const float value = a.abilityValue < 1 ? 0.0f : static_cast<float>(a.abilityValue) / static_cast<float>(a.nextAbilityValue);
    abilitySlider->set_normalizedValue(value);
  }
  SetText(abilityText.get(), std::to_string(a.abilityValue) + "/");
  SetText(abilityNextText.get(), std::to_string(a.nextAbilityValue));
  SetText(abilityDesText.get(), a.abilityName.empty() ? "无" : a.abilityName);
  SetText(abilityDesNextText.get(), a.nextAbilityName);
  SetMedal(currenModelImage.get(), a.abilityLevel);
  // A next value of 0 repeats the current medal; otherwise level 3 shows the medal of level 4
  // beside it.
  SetMedal(nextModelImage.get(), a.nextAbilityValue != 0 ? a.abilityLevel + 1 : a.abilityLevel);
  SetText(DesText.get(), a.abilityMemo.empty() ? "无" : a.abilityMemo);
}

void UIAbilityPanel::OnRankClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_ABILITY_RANKING_CLICK);
  UIManager::ShowWindow(kRankPanel);
}

}  // namespace Client
