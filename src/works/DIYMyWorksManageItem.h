#pragma once
// A card of the older works and homework lists: the cover, name and praise
// of a work, the homework mark, and the edit button (its text and outline
// telling work from homework). The cover and the more button do nothing.

#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WObject.h"

namespace Client::Works {

class DIYMyWorksManageItem : public WObject {
 public:
  static constexpr const char* kWebUrlPanel = "Kelmarks/UI/Main/WebUrlPanel";
  static constexpr const char* kDefaultCover = "DefalutCover";

  void Init() override;
  // Keeps the work and shows it; nothing more for none (iswork has no effect).
  void SetContent(bool iswork, std::shared_ptr<WorkInfoData> work);
  // Opens the web page window with an empty address (which page edits a work here is not settled).
  void OnChangeCodeBtnClick();
  void OnInfoClick() {}

  // A template value: whether the card shows a work (true) or a homework.
  bool isWork = true;
  const std::shared_ptr<WorkInfoData>& workInfoData() const { return mWorkInfoData; }

 private:
  engine::Ref<engine::Image> image_courseBg;
  engine::Ref<UIButtonExtension> uibuttonextension_courseBg, uibuttonextension_moreBtn, uibuttonextension_changeCodeBtn;
  engine::Ref<engine::Text> changeCodeBtnText, text_courseNameText, text_goodText, text_dateText;
  engine::Ref<engine::SceneObject> homeworkImg;
  std::shared_ptr<WorkInfoData> mWorkInfoData;
};

// The add slot before the first work of the works list: opens free creation.
class DIYMyWorkManageSelfItem : public WObject {
 public:
  void Init() override;
  void OnAddBtnClick();

 private:
  engine::Ref<UIButtonExtension> addBtn;
};

// A row of three cards; the first row of the works list starts with the add slot.
class DIYMyWorksManageAllItem : public WObject {
 public:
  void Init() override;
  void SetContent(bool isFirst, bool isWork, std::shared_ptr<WorkInfoData> firstWork,
                  std::shared_ptr<WorkInfoData> secondWork, std::shared_ptr<WorkInfoData> thirdWork);

  DIYMyWorksManageItem* card(int i) const;
  DIYMyWorkManageSelfItem* addSlot() const { return mSelfItem.get(); }

 private:
  std::vector<engine::Ref<DIYMyWorksManageItem>> mItemList;
  engine::Ref<DIYMyWorkManageSelfItem> mSelfItem;
};

}  // namespace Client::Works
