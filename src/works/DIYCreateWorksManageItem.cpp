/*
 * Shows one created work as a card and turns its buttons into a page, a release window or an
 * operation sent to the server. SetContent stores the work and the panel, and the handlers read
 * the stored work when tapped, doing nothing while there is none. Both the visible buttons and the
 * effect of a tap follow from status and showState. After a release or an accepted operation
 * Changed asks the panel to reload and hides the card; a failed operation leaves the card as it
 * was.
 */
#include "works/DIYCreateWorksManageItem.h"

#include "net/messages/CatalogueSupport.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"
#include "works/DIYCreateWorksPanel.h"
#include "works/DIYDialogBox.h"
#include "works/WorkPages.h"
#include "ui/WorkReleaseSetting.h"
#include "works/community/ControlLookup.h"
#include "works/community/WorkCardTexts.h"

namespace Client::Works {

namespace {

constexpr const char* kDefaultCover = "ui_head_icon";

void Shown(engine::Component* c, bool on) {
  if (c) c->sceneObject().SetActive(on);
}

}  // namespace

void DIYCreateWorksManageItem::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  image_courseBg = FindUnder<engine::Image>(root, "courseBg");
  uibuttonextension_courseBg = FindUnder<UIButtonExtension>(root, "courseBg");
  text_courseNameText = FindUnder<engine::Text>(root, "courseNameText");
  text_dateText = FindUnder<engine::Text>(root, "dateText");
  text_draftText = FindUnder<engine::Text>(root, "draft");
  uibuttonextension_changeCodeBtn = FindUnder<UIButtonExtension>(root, "BtnPanel/editBtn");
  uibuttonextension_publishBtn = FindUnder<UIButtonExtension>(root, "BtnPanel/publishBtn");
  uibuttonextension_downBtn = FindUnder<UIButtonExtension>(root, "BtnPanel/downBtn");
  uibuttonextension_deleteBtn = FindUnder<UIButtonExtension>(root, "BtnPanel/deleteBtn");
  changeCodeBtnText = FindUnder<engine::Text>(root, "BtnPanel/editBtn/Text");
  deleteBtnText = FindUnder<engine::Text>(root, "BtnPanel/deleteBtn/Text");
}

void DIYCreateWorksManageItem::SetContent(DIYCreateWorksPanel* panel, std::shared_ptr<CreateWorkListData> work) {
  // The card must be active before this call. On an early return the former work, panel and texts
  // all stay, so a caller that activates the card afterwards would show old content.
  if (!work || !panel || !activeInHierarchy()) return;
  parentPanel = engine::Ref<DIYCreateWorksPanel>(panel);
  mWorkInfoData = std::move(work);
  engine::Ref<DIYCreateWorksManageItem> self(this);
  // Taking the handler as a member pointer lets the five buttons share one wrapper that checks the
  // card still exists.
  auto bind = [self](UIButtonExtension* button, void (DIYCreateWorksManageItem::*handler)()) {
    UITools::AddListenerAndVoice(button, [self, handler] {
      if (self) (self.get()->*handler)();
    });
  };
  bind(uibuttonextension_changeCodeBtn.get(), &DIYCreateWorksManageItem::OnChangeCodeBtnClick);
  bind(uibuttonextension_publishBtn.get(), &DIYCreateWorksManageItem::OnPublishClick);
  bind(uibuttonextension_deleteBtn.get(), &DIYCreateWorksManageItem::OnDeleteClick);
  bind(uibuttonextension_downBtn.get(), &DIYCreateWorksManageItem::OnDownClick);
  bind(uibuttonextension_courseBg.get(), &DIYCreateWorksManageItem::OnIconClick);

  const CreateWorkListData& w = *mWorkInfoData;
  if (!w.workImage.empty())
    UITools::SetHeadImgByURL(WithoutThumbnailSuffix(w.workImage), image_courseBg.get(), this, nullptr, kDefaultCover);
  if (text_courseNameText) text_courseNameText->set_text(w.workName);
  if (text_dateText) text_dateText->set_text(w.updateTime);

  const bool finished = w.status == 1;
  // A work counts as published when it is finished and its showState is not 0. Status 1 with
  // showState 0 shows the publish button, status 1 with showState 1 the take down button, and a
  // draft neither, whatever its showState.
  const bool published = finished && w.showState != 0;
  Shown(text_draftText.get(), !finished);
  Shown(uibuttonextension_changeCodeBtn.get(), true);
  Shown(uibuttonextension_deleteBtn.get(), true);
  Shown(uibuttonextension_publishBtn.get(), finished && !published);
  Shown(uibuttonextension_downBtn.get(), published);
  if (finished) {
    // The lighter unSelectColor marks edit and delete as refused for a published work. The buttons
    // stay visible and tappable; the refusal is made in their handlers, which explain it in a
    // toast.
    const engine::Color c = published ? unSelectColor : selectColor;
    if (changeCodeBtnText) changeCodeBtnText->set_color(c);
    if (deleteBtnText) deleteBtnText->set_color(c);
  }
}

void DIYCreateWorksManageItem::Changed() {
  // The reload has to wait for the server, so the card is hidden at once and its outdated buttons
  // cannot be tapped meanwhile.
  if (DIYCreateWorksPanel* panel = parentPanel.get()) panel->OnDataChanged();
  SetActive(false);
}

void DIYCreateWorksManageItem::OnChangeCodeBtnClick() {
  if (!mWorkInfoData) return;
  if (mWorkInfoData->showState == 1) {
    Toast::Show("下架后再编辑");
    return;
  }
  OpenH5Page(IdePage(mWorkInfoData->workId));
}

void DIYCreateWorksManageItem::OnIconClick() {
  if (!mWorkInfoData) return;
  const CreateWorkListData& w = *mWorkInfoData;
  // A draft continues in the editor, a finished work that is not published asks to be published
  // first, and a published one opens its preview.
  if (w.status != 1) {
    OpenH5Page(IdePage(w.workId));
  } else if (w.showState == 0) {
    Toast::Show("请先发布作品");
  } else {
    OpenH5Page(PreviewPage(w.workId));
  }
}

void DIYCreateWorksManageItem::OnPublishClick() {
  if (!mWorkInfoData) return;
  // The id is copied because the card may be filled with another work while the release window is
  // open; the preview then still shows the work that was released.
  const int32_t workId = mWorkInfoData->workId;
  auto setting = std::make_shared<WorkReleaseSetting>();
  setting->WorkId = std::to_string(workId);
  engine::Ref<DIYCreateWorksManageItem> self(this);
  setting->ReleaseCallBack = [self, workId] {
    if (!self) return;
    self->Changed();
    self->OpenH5Page(PreviewPage(workId));
  };
  UIManager::ShowWindow(kReleaseWindow, setting);
}

void DIYCreateWorksManageItem::OnDownClick() {
  if (!mWorkInfoData) return;
  engine::Ref<DIYCreateWorksManageItem> self(this);
  // The success toast stands outside the check of self, so the user is told of the result even
  // when the card is gone by then.
  catalogue::SendRequest(
      std::make_shared<OperateMyWorkReq>(mWorkInfoData->workId, static_cast<int32_t>(WorkOperation::TAKE_DOWN)),
      [self](OperateMyWorkRsp&) {
        Toast::Show("下架成功");
        if (self) self->Changed();
      },
      [] { Toast::Show("下架失败"); });
}

void DIYCreateWorksManageItem::OnDeleteClick() {
  if (!mWorkInfoData) return;
  if (mWorkInfoData->showState == 1) {
    Toast::Show("下架后再删除");
    return;
  }
  auto question = std::make_shared<DIYDialogBoxParam>();
  engine::Ref<DIYCreateWorksManageItem> self(this);
  // Nothing is sent until the dialog calls this back. The id is captured with the question, so a
  // refill of the card in between cannot change which work is deleted.
  question->DeleteCallback = [self, workId = mWorkInfoData->workId] {
    catalogue::Send<OperateMyWorkReq>(
        [self](OperateMyWorkRsp&) {
          if (self) self->Changed();
        },
        workId, static_cast<int32_t>(WorkOperation::DELETE));
  };
  UIManager::ShowWindow(DIYDialogBox::kPath, question);
}

}  // namespace Client::Works
