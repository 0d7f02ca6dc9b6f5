#pragma once
// The created works list's empty state: its free button opens the programming
// environment on a new free creation; when that page closes itself the
// free-creation draft is asked for again and the list refreshes.

#include "engine/base/Object.h"
#include "ui/UIButtonExtension.h"
#include "ui/WObject.h"

namespace Client::Works {

class DIYCreateWorksPanel;

class DIYMyWorkManageEmptyItem : public WObject {
 public:
  void Init() override;
  // Shows the free button, asks for the free-creation draft, keeps the panel (isWork has no effect).
  void SetContent(DIYCreateWorksPanel* workPanel, bool isWork);
  void OnFreeBtnClick();
  void OnBuyBtnClick();

 private:
  engine::Ref<UIButtonExtension> freeBtn;
  engine::Ref<DIYCreateWorksPanel> mWorkPanel;
};

}  // namespace Client::Works
