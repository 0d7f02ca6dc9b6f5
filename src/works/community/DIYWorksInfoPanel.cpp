/*
 * Shows one work's details and lets the user edit, publish, take down, delete or share it. OnShow
 * draws the controls from the parameter at once and asks the server for a newer record, which
 * replaces workInfoData when it arrives. That shared record supplies the work id for later edits
 * and operations, and it is what sharing passes on. ChangeMode switches between viewing and
 * editing, while ShowPublished keeps the publish and take-down buttons opposite to each other.
 * Operate sends the work operations, with an optional step to run on the answer.
 */
#include "works/community/DIYWorksInfoPanel.h"

#include "base/LogManager.h"
#include "core/utils/LocalDateTime.h"
#include "net/messages/CatalogueSupport.h"
#include "resource/RTexture.h"
#include "ui/DialogBox.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

namespace {
// Accepts null, so a control missing from the layout is skipped instead of stopping the rest of
// the update.
void SetShown(engine::Component* c, bool shown) {
  if (c) c->sceneObject().SetActive(shown);
}
void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void DIYWorksInfoPanel::Init() {
  WWindow::Init();
  engine::Transform* root = cachedTransform();
  closeBtn = FindUnder<UIButtonExtension>(root, "Animation/closeBtn");
  title = FindUnder<engine::Text>(root, "Animation/background/titlebg/title");
  courseBg = FindUnder<engine::Image>(root, "Animation/courseBg");
  timeText = FindUnder<engine::Text>(root, "Animation/courseBg/timeText");
  RankText = FindUnder<engine::Text>(root, "Animation/courseBg/RankText");
  goodText = FindUnder<engine::Text>(root, "Animation/courseBg/goodText");
  descName = FindUnder<engine::Text>(root, "Animation/background/descName");
  descInfo = FindUnder<engine::Text>(root, "Animation/background/descInfo");
  loadImg = FindObjectUnder(root, "Animation/loadImg");
  uploadImg = FindObjectUnder(root, "Animation/uploadImg");
  inputFieldName = FindUnder<engine::InputField>(root, "Animation/inputFieldName");
  inputFieldDes = FindUnder<engine::InputField>(root, "Animation/inputFieldDes");
  editBtn = FindUnder<UIButtonExtension>(root, "Animation/editBtn");
  deleteBtn = FindUnder<UIButtonExtension>(root, "Animation/manualArea/deleteBtn");
  upBtn = FindUnder<UIButtonExtension>(root, "Animation/manualArea/upBtn");
  lowerBtn = FindUnder<UIButtonExtension>(root, "Animation/manualArea/lowerBtn");
  shareBtn = FindUnder<UIButtonExtension>(root, "Animation/manualArea/shareBtn");
  cancelBtn = FindUnder<UIButtonExtension>(root, "Animation/editArea/cancelBtn");
  confirmBtn = FindUnder<UIButtonExtension>(root, "Animation/editArea/confirmBtn");
  manualArea = FindObjectUnder(root, "Animation/manualArea");
  editArea = FindObjectUnder(root, "Animation/editArea");

  engine::Ref<DIYWorksInfoPanel> self(this);
  // The listener holds its own copy of self and the handler pointer, and the liveness test covers
  // a click that comes after the panel has gone.
  auto bind = [&self](UIButtonExtension* button, void (DIYWorksInfoPanel::*handler)()) {
    UITools::AddListenerAndVoice(button, [self, handler] {
      if (self) (self.get()->*handler)();
    });
  };
  UITools::AddListenerAndVoice(closeBtn.get(), [self] {
    if (self) self->Hide();
  });
  bind(editBtn.get(), &DIYWorksInfoPanel::OnEditBtnClick);
  bind(cancelBtn.get(), &DIYWorksInfoPanel::OnCancelBtnClick);
  bind(confirmBtn.get(), &DIYWorksInfoPanel::OnConfirmBtnClick);
  bind(upBtn.get(), &DIYWorksInfoPanel::OnUpClick);
  bind(lowerBtn.get(), &DIYWorksInfoPanel::OnLowerClick);
  bind(deleteBtn.get(), &DIYWorksInfoPanel::OnDeleteClick);
  bind(shareBtn.get(), &DIYWorksInfoPanel::OnShareClick);
}

void DIYWorksInfoPanel::OnShow() {
  WPanel::OnShow();
  // A wrong parameter type and a missing work end the same way: a warning, and the controls and
  // stored work left unchanged.
  const auto* p = std::any_cast<DIYWorksInfoParam>(&param());
  if (!p || !p->workInfoData) {
    LogManager::LogWarning("the work details window needs a DIYWorksInfoParam with a work");
    return;
  }
  isWork = p->isWork;
  workInfoData = p->workInfoData;
  const WorkInfoData& work = *workInfoData;

  engine::Ref<DIYWorksInfoPanel> self(this);
  // The id is remembered by value so that the answer can be matched with the work on screen at
  // that time.
  const int32_t asked = work.workId;
  catalogue::Send<GetWorkInfoReq>(
      [self, asked](GetWorkInfoRsp& rsp) {
        // The panel may be reopened for another work before the answer comes. If work 7 was asked
        // for and work 9 is now shown, 7 != 9 and the late answer is dropped.
        if (!self || !rsp.data || !self->workInfoData || self->workInfoData->workId != asked) return;
        // From here on, edits, operations and sharing use the server's record. Of the controls,
        // only the rank is redrawn; the others keep the parameter's values.
        self->workInfoData = rsp.data;
        if (self->RankText) self->RankText->set_text("排名：" + rsp.data->rank);
      },
      work.workId);

  // Every opening starts in view mode, even if the panel was last hidden during an edit.
  ChangeMode(false);
  // Only a web address is downloaded; an empty or other value takes the bundled default cover.
  if (UITools::IsURLHttpsOrHttp(work.workImage)) {
    UITools::SetHeadImgByURL(work.workImage, courseBg.get(), this, nullptr, "ui_head_icon");
  } else if (courseBg) {
    courseBg->set_sprite(RTexture::LoadSprite(std::string(UITools::kTexturesPath) + "DefalutCover"));
  }
  if (inputFieldName) inputFieldName->set_text(work.workName);
  if (inputFieldDes) {
    inputFieldDes->set_text(work.summary);
    // The placeholder may be a graphic other than text; the cast then gives null and its content
    // is left alone.
    if (auto* placeholder = dynamic_cast<engine::Text*>(inputFieldDes->placeholder()))
      placeholder->set_text(isWork ? "快来介绍你的作品吧～" : "老师点评的内容");
  }
  // With isWork false the panel shows a teacher's comment in the same controls, so editing and
  // deleting are hidden.
  SetShown(editBtn.get(), isWork);
  SetShown(deleteBtn.get(), isWork);
  if (descName) descName->set_text("课程名称");
  if (descInfo) descInfo->set_text(isWork ? "课程简介" : "老师点评");
  if (goodText) goodText->set_text("点赞：" + std::to_string(work.praiseCount));
  ShowCreationDate(work.createDate);
  // Exactly 1 counts as published; any other value shows the publish button.
  ShowPublished(work.isPublish == 1);
}

// An empty date leaves the earlier text in place. A date that cannot be parsed throws; the
// exception is caught and logged here so that OnShow can go on to set the publish state.
void DIYWorksInfoPanel::ShowCreationDate(const std::string& createDate) {
  if (createDate.empty() || !timeText) return;
  try {
    timeText->set_text("创作日期：" + LocalTime::Format(LocalTime::Parse(createDate), "yyyy.M.d HH:mm"));
  } catch (const std::exception& e) {
    LogManager::LogWarning(std::string("the work's creation date cannot be read: ") + e.what());
  }
}

void DIYWorksInfoPanel::ShowPublished(bool published) {
  SetShown(uploadImg.get(), !published);
  SetShown(upBtn.get(), !published);
  SetShown(lowerBtn.get(), published);
}

// Swaps the two button areas and locks or unlocks both fields. Entering edit mode also stores the
// current texts, which makes this the only place where the values for a cancel are taken.
void DIYWorksInfoPanel::ChangeMode(bool editMode) {
  SetShown(editArea.get(), editMode);
  SetShown(manualArea.get(), !editMode);
  if (inputFieldName) inputFieldName->set_interactable(editMode);
  if (inputFieldDes) inputFieldDes->set_interactable(editMode);
  if (editMode) {
    originName = inputFieldName ? inputFieldName->text() : std::string();
    originDesc = inputFieldDes ? inputFieldDes->text() : std::string();
  }
}

void DIYWorksInfoPanel::OnEditBtnClick() { ChangeMode(true); }

// Leaving edit mode does not touch the stored texts, so they can be put back afterwards: a name
// "A" changed to "B" reads "A" again. Nothing is sent.
void DIYWorksInfoPanel::OnCancelBtnClick() {
  ChangeMode(false);
  if (inputFieldName) inputFieldName->set_text(originName);
  if (inputFieldDes) inputFieldDes->set_text(originDesc);
}

// Sends whatever the two fields hold, unchanged texts included; a missing field is sent as an
// empty string. The fields keep the new text and the answer needs no further step.
void DIYWorksInfoPanel::OnConfirmBtnClick() {
  ChangeMode(false);
  if (!workInfoData) return;
  catalogue::Send<EditMyWorkReq>([](EditMyWorkRsp&) {}, workInfoData->workId,
                                 inputFieldName ? inputFieldName->text() : std::string(),
                                 inputFieldDes ? inputFieldDes->text() : std::string());
}

// The accepted step runs when the answer comes, and only if the panel still exists, so it may use
// the panel. Pass nullptr when nothing has to follow.
void DIYWorksInfoPanel::Operate(WorkOperation operation, std::function<void()> accepted) {
  if (!workInfoData) return;
  engine::Ref<DIYWorksInfoPanel> self(this);
  catalogue::Send<OperateMyWorkReq>(
      [self, accepted = std::move(accepted)](OperateMyWorkRsp&) {
        if (self && accepted) accepted();
      },
      workInfoData->workId, static_cast<int32_t>(operation));
}

// Publish and take down change the buttons at once; the server's answer is
// not awaited (a refusal shows only the request layer's toast).
void DIYWorksInfoPanel::OnUpClick() {
  ShowPublished(true);
  Operate(WorkOperation::PUBLISH, nullptr);
  Toast::Show("发布成功");
}

// Nothing changes until the dialog is confirmed; any other button leaves the work published. The
// dialog can outlive the panel, hence the check of self.
void DIYWorksInfoPanel::OnLowerClick() {
  engine::Ref<DIYWorksInfoPanel> self(this);
  DialogBoxNew::ShowWith(DIALOG_TYPE::LOWER_CONFIRM, [self](DIALOG_BOTTON_TYPE button, const ToastData::Values&) {
    if (!self || button != DIALOG_BOTTON_TYPE::CONFIRM) return;
    self->ShowPublished(false);
    self->Operate(WorkOperation::TAKE_DOWN, nullptr);
    Toast::Show("作品已下架");
  });
}

void DIYWorksInfoPanel::OnDeleteClick() {
  engine::Ref<DIYWorksInfoPanel> self(this);
  DialogBoxNew::ShowWith(DIALOG_TYPE::DELETE_CONFIRM, [self](DIALOG_BOTTON_TYPE button, const ToastData::Values&) {
    if (!self || button != DIALOG_BOTTON_TYPE::CONFIRM) return;
    // Unlike publishing and taking down, deletion waits for the answer before it changes the view,
    // so the panel stays open until then.
    self->Operate(WorkOperation::DELETE, [self] { self->Hide(); });
  });
}

void DIYWorksInfoPanel::OnShareClick() {
  // The parameter is the shared pointer itself, the exact type DIYSharePanel::OnShow casts to; a
  // plain WorkInfoData would not be recognised there.
  if (workInfoData) UIManager::ShowWindow(kSharePath, workInfoData);
}

}  // namespace Client::Works
