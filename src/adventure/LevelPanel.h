#pragma once
// The page of one section: a hand-drawn path with one LevelBtn per level,
// scaled to the screen's height, and the page's one unlock animation object.
// Refresh lays the buttons out from the section's level list: the current
// level (the first without stars) gets the open look, and plays the unlock
// animation when the run has not seen it yet.

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "config/data/ServerRecords.h"
#include "engine/base/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/WPanel.h"

namespace Client {

class LevelBtn;

class LevelPanel : public WPanel {
 public:
  using LevelList = RecordList<MapListData>;
  static constexpr const char* kUnLockAnimPath = "Kelmarks/UI/Main/Level/UnLockAnim";

  void Init() override;
  using WPanel::Show;
  // With the section's level list (a shared LevelList) as parameter.
  void Show() override;
  void Refresh(const std::shared_ptr<LevelList>& mapData);
  static int GetUnlockIndex(const LevelList& mapData);
  engine::Vec3 GetButtonPos(int index) const;
  engine::Vec3 GetButtonLoaclPos(int index) const;

  // One guard for every page: a locked level's click is being answered.
  inline static bool canTouch = false;

  int mapIndex = 0;
  std::vector<engine::Ref<LevelBtn>> levelBtns;
  std::function<void(int)> OnShowAnim;
  engine::Ref<engine::SceneObject> UnLockAnimGo;
  float ReferenceResolutionx = 1334;
  float ReferenceResolutiony = 750;

 private:
  LevelBtn* Button(int index) const;

  engine::Ref<engine::RectTransform> m_rectParent;
  float m_rectWidth = 0;
};

}  // namespace Client
