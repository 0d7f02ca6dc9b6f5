#pragma once
// One cell of the class homework grid: a section's homework work (its
// cover, title, date and an unfinished badge), or a cell that tells why
// there is none (not done, not begun, course not bought). A tap opens the
// work's preview page when it is finished, the programming page of its
// section when not, or shows the reason in a toast.

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WObject.h"

namespace Client::Works {

class DIYClassinItem : public WObject {
 public:
  void Init() override;
  virtual void SetItemData(std::shared_ptr<WorkListData> data, int index);
  void UpdateUI();
  void OnItemClick();

  const std::shared_ptr<WorkListData>& data() const { return m_worksInfoData; }

 private:
  engine::Ref<engine::Image> image_courseBg;
  engine::Ref<UIButtonExtension> uibuttonextension_image_levelBg;
  engine::Ref<engine::Image> image_draftBg;
  engine::Ref<engine::Text> text_courseNameText, text_timeText, text_startTime;
  std::shared_ptr<WorkListData> m_worksInfoData;
  int m_index = -1;
  bool m_bound = false;
};

}  // namespace Client::Works
