#pragma once
// A ranked work card: the base card with the author line led by the text of
// TEXT_CONFIG_DIYAHTHOR, the rank (its index + 1) in "indexText", and the
// medal "star<rank>" for ranks 1 to 3.

#include <vector>

#include "works/community/WCWorksBaseItem.h"

namespace Client::Works {

class WCWorksRankItem : public WCWorksBaseItem {
 public:
  void Init() override;
  void SetItemData(std::shared_ptr<WorkInfoData> data, int index) override;
  void UpdateStar(int rank);

 private:
  std::vector<engine::Ref<engine::SceneObject>> m_stars;  // star1, star2, star3
  engine::Ref<engine::Text> indexText;
};

}  // namespace Client::Works
