#pragma once
// One level button of a section's page: its number, its stars, and its look
// (the newly opened level with its one-time unlock animation, an open level, a
// locked level, a passed level). An open or passed level opens the start panel,
// or the star-shortage panel for a level that still needs stars; a locked
// level says so and shakes its lock.

#include <functional>
#include <memory>

#include "config/data/ServerRecords.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/WObject.h"

namespace Client {

class LevelBtn : public WObject {
 public:
  using ShowAnim = std::function<void(int)>;

  static constexpr const char* kStarLackPanel = "Kelmarks/UI/Main/UIStarLackOfTipsPanel";
  static constexpr const char* kStartPanel = "Kelmarks/UI/Main/UILevelsStartPanel";

  // index is the position number (list position + 1).
  void ShowBtn(int index, const std::shared_ptr<MapListData>& data, bool unLock, bool needUnlock, ShowAnim OnShowAnim,
               engine::SceneObject* unLockGo);
  void PlayAnim();
  void OnBtnClick();
  void OnBtnTipsClick();
  static void CanTouch();
  engine::Vec3 CenterPosition() { return cachedTransform()->position(); }
  engine::Vec3 GetLoaclPosition() { return cachedTransform()->localPosition(); }
  // A layout aid: the number is the part of the object's name between "(" and ")".
  void ExplodeNow();

  int level() const { return m_level; }
  int mapNo() const { return m_mapNo; }
  const std::shared_ptr<MapListData>& levelData() const { return m_levelData; }

  engine::Ref<engine::Text> mapNumber;
  engine::Ref<engine::Image> bgImg;
  engine::Ref<engine::Image> star;

 private:
  void SetLook(const char* sprite, engine::Vec3 localPosition);
  // "UI_map_Special" for a star-gated level, else `plain`.
  void SetOpenLook(const char* plain);
  void PlaceStar();
  void ReplaceClick(void (LevelBtn::*handler)());
  void CallShowAnim(int index) const;

  int m_level = 0;
  int m_mapNo = 0;
  int m_starCount = 0;
  std::shared_ptr<MapListData> m_levelData;
  engine::Ref<engine::SceneObject> m_unLockGo;
  ShowAnim m_OnShowAnim;
  bool isShow = false;
};

}  // namespace Client
