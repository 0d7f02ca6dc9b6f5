#pragma once
// One row of the leaderboard: place (a medal for the first three, ">10000"
// outside the ranked places), head picture, name, levels passed and ability
// value with its medal.

#include <memory>
#include <vector>

#include "config/data/ServerRecords.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/WObject.h"

namespace Client {

enum class RANKTYPE { ALL = 0, PROGRESS = 1 };

class RankItem : public WObject {
 public:
  void InitUI() {}
  // Nothing for a null entry.
  void SetItemData(const std::shared_ptr<RankListData>& myData, RANKTYPE type);
  // Medal i shows exactly when rank is i + 1.
  void UpdateStar(int rank);
  void UpdateAbilityIcon(int abilityLevel);
  void OnPlayerClick();
  void OnDestroyed() override;

  const std::shared_ptr<RankListData>& itemData() const { return m_itemData; }

  engine::Ref<engine::Text> indexText;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> desText;
  engine::Ref<engine::Text> abilityText;
  engine::Ref<engine::Image> rawImage;
  engine::Ref<engine::Image> cirlcleImage;
  engine::Ref<engine::Image> defaultImg;
  std::vector<engine::Ref<engine::SceneObject>> rankImgArr;
  engine::Ref<engine::Image> abilityImages;

 private:
  int m_index = 0;
  std::shared_ptr<RankListData> m_itemData;
  RANKTYPE m_rankType = RANKTYPE::ALL;
};

}  // namespace Client
