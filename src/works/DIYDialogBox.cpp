/*
 * Connects the dialog's buttons once in Init, takes the delete action from the window's parameter
 * at each Show, and on confirm runs that action before going back.
 */
#include "works/DIYDialogBox.h"

#include "works/community/ControlLookup.h"

namespace Client::Works {

void DIYDialogBox::Init() {
  WWindow::Init();
  engine::Transform* root = cachedTransform();
  mCloseBtn = FindUnder<UIButtonExtension>(root, "A_Container/CloseButton");
  mDeletBtn = FindUnder<UIButtonExtension>(root, "A_Container/Layout/ComfirmButton");
  mBackBtn = FindUnder<UIButtonExtension>(root, "A_Container/Layout/CancelButton");
  engine::Ref<DIYDialogBox> self(this);
  auto back = [self] {
    if (self) self->ToBack();
  };
  for (UIButtonExtension* b : {mCloseBtn.get(), mBackBtn.get()})
    if (b) b->onClick().AddListener(back);
  if (mDeletBtn)
    mDeletBtn->onClick().AddListener([self] {
      if (self) self->OnDeleteClick();
    });
}

void DIYDialogBox::Show() {
  WWindow::Show();
  // The pointer form of any_cast gives null instead of throwing when the parameter is absent or of
  // another type. The action of the previous showing is then dropped, and confirm just goes back.
  const auto* given = std::any_cast<std::shared_ptr<DIYDialogBoxParam>>(&param());
  mCallBack = given ? *given : nullptr;
}

void DIYDialogBox::OnDeleteClick() {
  // Taken first: the action may show this window again with another parameter.
  auto callBack = mCallBack;
  if (callBack && callBack->DeleteCallback) callBack->DeleteCallback();
  ToBack();
}

}  // namespace Client::Works
