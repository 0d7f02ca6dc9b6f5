/*
 * Fills the panel in two steps. Show picks the level and writes what its record holds; for a level
 * with stars it also requests the best result, which InitChildUI writes when the answer comes.
 * Answers can arrive after the panel has moved to another level or is gone, so each is matched by
 * map id before it is shown.
 */
#include "adventure/UILevelsStartPanel.h"

#include <string>

#include "adventure/AdventureRequests.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "core/utils/StringUtils.h"

namespace Client {

namespace {
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->set_text(value);
}
}  // namespace

void UILevelsStartPanel::Show(std::any param) {
  WWindow::Show(param);
  m_playerData = DataManager::Singleton().playerData();
  std::shared_ptr<MapListData> level;
  if (auto* given = std::any_cast<std::shared_ptr<MapListData>>(&param)) level = *given;
  if (!level && m_playerData)
    level = GameData::mapData().GetLevelData(m_playerData->selectedSection, m_playerData->selectedLevel);
  // With neither a parameter nor a stored level the window is open but keeps its earlier content.
  if (!level) return;
  m_mapListData = level;
  InitParentUI();
}

void UILevelsStartPanel::InitParentUI() {
  if (!m_mapListData) return;
  const MapListData& level = *m_mapListData;
  SetText(titleText, level.Maptitle);
  UpdateStar();
  if (slider) slider->set_value(static_cast<float>(level.Difficulty));
  SetText(coinText, StringUtils::GetJointAndXText(level.Coins));
  SetText(passNumText, std::to_string(level.Passnum));
  SetText(tipsText, level.Maptips);
  if (level.Star <= 0) {
    SetPosition(false);
    SetText(palyText, "开始关卡");
    return;
  }
  SetPosition(true);
  // The box keeps what it showed until this level's answer has come.
  REQBestThroughResult();
  SetText(palyText, "重新挑战");
}

// Star i lights from i + 1 stars upward: with 2 stars, entries 0 and 1 are on and entry 2 is off.
// Without a level all are off.
void UILevelsStartPanel::UpdateStar() {
  const int stars = m_mapListData ? m_mapListData->Star : 0;
  for (size_t i = 0; i < starArr.size(); ++i)
    if (starArr[i]) starArr[i]->SetActive(stars >= static_cast<int>(i) + 1);
}

void UILevelsStartPanel::SetPosition(bool isPass) {
  if (child) child->SetActive(isPass);
  if (parents) parents->set_localPosition(isPass ? engine::Vec3{120, 0, 0} : engine::Vec3{0, 0, 0});
}

void UILevelsStartPanel::REQBestThroughResult() {
  if (!m_mapListData) return;
  // Copied now because m_mapListData may name another level by the time the answer arrives.
  const int mapId = m_mapListData->Mapid;
  engine::Ref<UILevelsStartPanel> self(this);
  AdventureRequests::Current().BestThroughResult(mapId, [self, mapId](std::shared_ptr<BestThroughResultRsp> answer) {
    if (!answer) return;
    if (self) {
      self->OnBestThroughResult(mapId, answer);
    } else {
      // The panel is gone, but the result is still worth keeping in the game data.
      GameData::LevelPassData().AddLevelPassData(mapId, answer);
    }
  });
}

void UILevelsStartPanel::OnBestThroughResult(int mapId, const std::shared_ptr<BestThroughResultRsp>& answer) {
  if (!answer) return;
  GameData::LevelPassData().AddLevelPassData(mapId, answer);
  if (!m_mapListData || m_mapListData->Mapid != mapId) return;  // a late answer for a level no longer shown
  bestThroughResultData = answer;
  InitChildUI();
}

void UILevelsStartPanel::InitChildUI() {
  if (!bestThroughResultData) return;
  const BestThroughResultRsp& best = *bestThroughResultData;
  SetText(bestText, "击败了" + std::to_string(best.beatRate) + "%的小朋友");
  SetText(rowText, std::to_string(best.codeRows));
  // SecondToHour takes seconds, so a spendTime of 95000 is passed as 95.
  SetText(timeText, ToolsFunctions::SecondToHour(static_cast<float>(best.spendTime / 1000), true));
  SetText(scoreText, std::to_string(best.abilityValue));
}

void UILevelsStartPanel::OnStartClick() {
  if (!m_mapListData) return;
  // Posts Mapno, the number within the section, not Mapid; the receiver adds the section itself.
  AddMessage<int>(kLevelButtonClick, m_mapListData->Mapno);
}

}  // namespace Client
