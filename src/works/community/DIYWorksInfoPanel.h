#pragma once
// One work's details: picture, rank, praise count and creation date, its name
// and description (editable for the child's own work, a teacher's review
// otherwise), and publish, take down (confirmed), delete (confirmed, own works
// only) and share. Publish and take down change the buttons and say so at
// once, without waiting for the server; a later opening shows the server's
// state again.

#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client::Works {

struct DIYWorksInfoParam {
  bool isWork = false;
  std::shared_ptr<WorkInfoData> workInfoData;
};

class DIYWorksInfoPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/DIYClass/DIYWorksInfoPanel";
  static constexpr const char* kSharePath = "Kelmarks/UI/Main/DIYClass/DIYSharePanel";

  void Init() override;
  void OnShow() override;
  void ChangeMode(bool editMode);
  void OnEditBtnClick();
  void OnCancelBtnClick();
  void OnConfirmBtnClick();
  void OnUpClick();
  void OnLowerClick();
  void OnDeleteClick();
  void OnShareClick();

  const std::shared_ptr<WorkInfoData>& work() const { return workInfoData; }

 private:
  void ShowPublished(bool published);
  void ShowCreationDate(const std::string& createDate);
  // The operation sent; then only on success.
  void Operate(WorkOperation operation, std::function<void()> accepted);

  engine::Ref<UIButtonExtension> closeBtn;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Image> courseBg;
  engine::Ref<engine::Text> timeText, RankText, goodText;
  engine::Ref<engine::Text> descName, descInfo;
  engine::Ref<engine::SceneObject> loadImg, uploadImg;
  engine::Ref<engine::InputField> inputFieldName, inputFieldDes;
  engine::Ref<UIButtonExtension> editBtn, deleteBtn, upBtn, lowerBtn, shareBtn, cancelBtn, confirmBtn;
  engine::Ref<engine::SceneObject> manualArea, editArea;
  bool isWork = false;
  std::shared_ptr<WorkInfoData> workInfoData;
  std::string originName, originDesc;
};

}  // namespace Client::Works
