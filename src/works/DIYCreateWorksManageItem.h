#pragma once
// One card of the created works list: the cover, name and last change of a
// work, and the buttons its state allows (a draft: edit and delete; a finished
// work not published: publish, edit and delete; a published one: take down,
// edit and delete, the last two refused while it is published). Every change
// asks the panel to refresh and hides the card until its row is filled again.

#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WObject.h"

namespace Client::Works {

class DIYCreateWorksPanel;

class DIYCreateWorksManageItem : public WObject {
 public:
  static constexpr const char* kReleaseWindow = "Kelmarks/UI/Main/DIYClass/DIYWorkReleaseSettingPanel";
  static constexpr engine::Color selectColor{145 / 255.0f, 163 / 255.0f, 179 / 255.0f, 1};
  static constexpr engine::Color unSelectColor{183 / 255.0f, 200 / 255.0f, 210 / 255.0f, 1};

  void Init() override;
  // Nothing for a missing work or panel, or while the card is not shown.
  void SetContent(DIYCreateWorksPanel* panel, std::shared_ptr<CreateWorkListData> work);

  void OnChangeCodeBtnClick();
  void OnPublishClick();
  void OnDownClick();
  void OnDeleteClick();
  void OnIconClick();

  const std::shared_ptr<CreateWorkListData>& workInfoData() const { return mWorkInfoData; }

 private:
  // After a change the server accepted: the panel refreshes, this card hides.
  void Changed();

  engine::Ref<engine::Image> image_courseBg;
  engine::Ref<UIButtonExtension> uibuttonextension_courseBg;
  engine::Ref<engine::Text> text_courseNameText, text_dateText, text_draftText;
  engine::Ref<UIButtonExtension> uibuttonextension_changeCodeBtn, uibuttonextension_publishBtn,
      uibuttonextension_downBtn, uibuttonextension_deleteBtn;
  engine::Ref<engine::Text> changeCodeBtnText, deleteBtnText;
  engine::Ref<DIYCreateWorksPanel> parentPanel;
  std::shared_ptr<CreateWorkListData> mWorkInfoData;
};

}  // namespace Client::Works
