#pragma once
// The panel between a level button and the level: title, stars, difficulty,
// coin reward, pass count and tip, and for a passed level the player's best
// result from the server. Start posts "map_level_btn_click" with the level
// number; the level list answers it.

#include <any>
#include <memory>
#include <vector>

#include "config/data/PlayerData.h"
#include "config/data/ServerRecords.h"
#include "engine/base/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class UILevelsStartPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UILevelsStartPanel";
  static constexpr const char* kLevelButtonClick = "map_level_btn_click";

  using WWindow::Show;
  // A MapListData parameter names the level; otherwise the stored selection does.
  void Show(std::any param) override;
  void InitParentUI();
  void UpdateStar();
  void SetPosition(bool isPass);
  void REQBestThroughResult();
  void InitChildUI();
  void OnStartClick();

  const std::shared_ptr<MapListData>& mapListData() const { return m_mapListData; }
  // A best-result answer: stored for its own level, shown only when that level is still the one shown.
  void OnBestThroughResult(int mapId, const std::shared_ptr<BestThroughResultRsp>& answer);

  engine::Ref<engine::SceneObject> child;
  engine::Ref<engine::Transform> parents;
  std::vector<engine::Ref<engine::SceneObject>> starArr;
  engine::Ref<engine::Text> titleText, passNumText, coinText, tipsText;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> bestText, rowText, timeText, scoreText, palyText;

 private:
  std::shared_ptr<PlayerData> m_playerData;
  std::shared_ptr<MapListData> m_mapListData;
  std::shared_ptr<BestThroughResultRsp> bestThroughResultData;
};

}  // namespace Client
