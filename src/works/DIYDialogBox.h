#pragma once
// The question before a work is deleted: confirm runs the caller's delete
// action and goes back; cancel and close only go back. The window is reused;
// each showing takes the action of its own parameter.

#include <functional>
#include <memory>

#include "engine/base/Object.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client::Works {

class DIYDialogBoxParam {
 public:
  std::function<void()> DeleteCallback;
};

class DIYDialogBox : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/DIYClass/DIYDialogBox";

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void OnDeleteClick();

  const std::shared_ptr<DIYDialogBoxParam>& CallBack() const { return mCallBack; }

 private:
  engine::Ref<UIButtonExtension> mCloseBtn, mDeletBtn, mBackBtn;
  std::shared_ptr<DIYDialogBoxParam> mCallBack;
};

}  // namespace Client::Works
