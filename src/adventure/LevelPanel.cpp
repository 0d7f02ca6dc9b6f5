/*
 * Fits a page of level buttons to the screen height and fills the buttons from a level list. Init
 * sets the scale, Show makes the one animation object and hands its parameter to Refresh, and
 * Refresh gathers the buttons that the position getters then index. Until Refresh has run,
 * levelBtns is empty and those getters answer zero.
 */
#include "adventure/LevelPanel.h"

#include "adventure/LevelBtn.h"
#include "config/Global.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "ui/ResolutionUtils.h"

namespace Client {

void LevelPanel::Init() {
  // The page follows the reference height fully, whatever the canvas scaler matches.
  engine::Transform* page = cachedTransform();
  m_rectParent = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(page->parent()));
  const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
  const float canvasScale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : ResolutionUtils::scaleFactor();
  // The canvas scale is divided out because the canvas applies it on top: with the default
  // reference of 750, a height of 1125 and a canvas scale of 1.25 give 1.5 / 1.25 = 1.2.
  const float s = (static_cast<float>(engine::Screen::height()) / ReferenceResolutiony) / canvasScale;
  page->set_localScale({s, s, 0});
  if (m_rectParent) {
    // Read before it is overwritten, so m_rectWidth holds the unscaled width.
    m_rectWidth = m_rectParent->sizeDelta().x;
    m_rectParent->set_sizeDelta({s * m_rectWidth, 0});
  }
  WPanel::Init();
}

void LevelPanel::Show() {
  if (!UnLockAnimGo) {
    UnLockAnimGo = engine::Ref<engine::SceneObject>(InstantiateTemplate(kUnLockAnimPath, cachedTransform()));
    if (UnLockAnimGo) UnLockAnimGo->SetActive(false);
  }
  WPanel::Show();
  // The pointer form of any_cast gives null for a parameter of another type instead of throwing;
  // Refresh then only gathers the buttons.
  const auto* list = std::any_cast<std::shared_ptr<LevelList>>(&param());
  Refresh(list ? *list : nullptr);
}

// Null entries are passed over. Stars of 3, 2, 0, 0 give 2; a list without a starless level gives
// -1.
int LevelPanel::GetUnlockIndex(const LevelList& mapData) {
  for (size_t i = 0; i < mapData.size(); ++i)
    if (mapData[i] && mapData[i]->Star <= 0) return static_cast<int>(i);
  return -1;
}

LevelBtn* LevelPanel::Button(int index) const {
  return index >= 0 && index < static_cast<int>(levelBtns.size()) ? levelBtns[index].get() : nullptr;
}

engine::Vec3 LevelPanel::GetButtonPos(int index) const {
  LevelBtn* button = Button(index);
  return button ? button->CenterPosition() : engine::Vec3{0, 0, 0};
}

engine::Vec3 LevelPanel::GetButtonLoaclPos(int index) const {
  LevelBtn* button = Button(index);
  return button ? button->GetLoaclPosition() : engine::Vec3{0, 0, 0};
}

void LevelPanel::Refresh(const std::shared_ptr<LevelList>& mapData) {
  levelBtns.clear();
  for (LevelBtn* button : cachedSceneObject()->GetComponentsInChildren<LevelBtn>(true))
    levelBtns.emplace_back(button);
  if (!mapData) return;
  const int current = GetUnlockIndex(*mapData);
  const auto record = DataManager::Singleton().playerData();
  const int section = record ? record->selectedSection : -1;
  GameMapData& map = GameData::mapData();
  // The shorter side sets the range: 12 levels on 10 buttons fill 10, and surplus buttons stay as
  // they are.
  const int count = std::min(static_cast<int>(mapData->size()), static_cast<int>(levelBtns.size()));
  for (int i = 0; i < count; ++i) {
    int seen;
    if (Global::IsLevelFristLoad()) {
      seen = map.GetCacheUnlockIndex(section);
    } else {
      Global::set_IsLevelFristLoad(true);
      seen = map.GetCacheUnlockIndex(section) - 1;
    }
    if (!UnLockAnimGo) return;
    LevelBtn* button = levelBtns[i].get();
    if (!button) continue;
    // A current of -1 matches no index, so every button then takes the other branch.
    if (i == current) {
      UnLockAnimGo->transform().set_position(button->CenterPosition());
      button->ShowBtn(current + 1, (*mapData)[i], true, current == seen, OnShowAnim, UnLockAnimGo.get());
    } else {
      button->ShowBtn(i + 1, (*mapData)[i], false, false, OnShowAnim, UnLockAnimGo.get());
    }
  }
}

}  // namespace Client
