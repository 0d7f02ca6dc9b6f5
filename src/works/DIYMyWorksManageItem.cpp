/*
 * Fills the rows of the older works and homework lists and opens web pages from their buttons. A
 * row creates its cards and add slot from template children in Init, then SetContent spreads up to
 * three works over them and hides the places left over. Init has to run before SetContent, because
 * a row without created cards shows nothing. The edit button and the add slot both go through
 * ShowTokenPage, which puts the user's token on the address.
 */
#include "works/DIYMyWorksManageItem.h"

#include "config/data/GameData.h"
#include "core/session/LoginSession.h"
#include "core/utils/PathUtils.h"
#include "resource/RTexture.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"
#include "works/WorkPages.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

namespace {

// The web page window on the address with the user's token, landscape. An
// empty address opens the window without a page (the window logs it).
void ShowTokenPage(const std::string& address) {
  auto page = std::make_shared<WebUrlParam>();
  page->m_params = {address, "token", LoginSession::Current().Token()};
  page->isProtrait = false;
  UIManager::ShowWindow(DIYMyWorksManageItem::kWebUrlPanel, page);
}

}  // namespace

void DIYMyWorksManageItem::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  image_courseBg = FindUnder<engine::Image>(root, "courseBg");
  uibuttonextension_courseBg = FindUnder<UIButtonExtension>(root, "courseBg");
  uibuttonextension_moreBtn = FindUnder<UIButtonExtension>(root, "moreBtn");
  uibuttonextension_changeCodeBtn = FindUnder<UIButtonExtension>(root, "changeCodeBtn");
  changeCodeBtnText = FindUnder<engine::Text>(root, "changeCodeBtn/Text");
  homeworkImg = FindObjectUnder(root, "changeCodeBtn/homeworkImage");
  text_courseNameText = FindUnder<engine::Text>(root, "courseNameText");
  text_goodText = FindUnder<engine::Text>(root, "goodText");
  text_dateText = FindUnder<engine::Text>(root, "dateText");
  engine::Ref<DIYMyWorksManageItem> self(this);
  UITools::AddListenerAndVoice(uibuttonextension_changeCodeBtn.get(), [self] {
    if (self) self->OnChangeCodeBtnClick();
  });
  for (UIButtonExtension* b : {uibuttonextension_courseBg.get(), uibuttonextension_moreBtn.get()})
    UITools::AddListenerAndVoice(b, [self] {
      if (self) self->OnInfoClick();
    });
}

void DIYMyWorksManageItem::SetContent(bool /*iswork*/, std::shared_ptr<WorkInfoData> work) {
  // The work is stored even when null, so a reused card doesn't hold on to its previous one. The
  // widgets then keep their old content, which is why the row hides the second and third cards
  // when they have no work.
  mWorkInfoData = std::move(work);
  if (!mWorkInfoData) return;
  const WorkInfoData& w = *mWorkInfoData;
  // A cover is fetched only when its string contains "http"; a bare name or an empty string gets
  // the default sprite. Setting the default matters on a reused card, which would otherwise go on
  // showing the cover of the work before.
  if (w.workImage.find("http") != std::string::npos) {
    UITools::SetHeadImgByURL(w.workImage, image_courseBg.get(), this, nullptr, "ui_head_icon");
  } else if (image_courseBg) {
    image_courseBg->set_sprite(RTexture::LoadSprite(PathUtils::CombinePath(UITools::kTexturesPath, kDefaultCover)));
  }
  // The mark, outline colour and button text follow the card's own isWork field, which nothing
  // here assigns: true hides the homework mark and takes the red outline, false shows it and takes
  // the green one.
  if (homeworkImg) homeworkImg->SetActive(!isWork);
  if (changeCodeBtnText) {
    if (auto* outline = changeCodeBtnText->sceneObject().GetComponent<engine::Outline>())
      outline->set_effectColor(isWork ? UITools::redEffectColor : UITools::greenEffectColor);
    changeCodeBtnText->set_text(isWork ? "改程序" : "改作业");
  }
  if (text_courseNameText) text_courseNameText->set_text(w.workName);
  if (text_goodText) text_goodText->set_text("点赞：" + std::to_string(w.praiseCount));
}

void DIYMyWorksManageItem::OnChangeCodeBtnClick() {
  // Which page edits a work from here is not settled: the address stays empty.
  ShowTokenPage(std::string());
}

void DIYMyWorkManageSelfItem::Init() {
  WObject::Init();
  addBtn = FindUnder<UIButtonExtension>(cachedTransform(), "addBtn");
  engine::Ref<DIYMyWorkManageSelfItem> self(this);
  UITools::AddListenerAndVoice(addBtn.get(), [self] {
    if (self) self->OnAddBtnClick();
  });
}

void DIYMyWorkManageSelfItem::OnAddBtnClick() {
  // Without loaded configuration the address is empty, and the window opens without a page.
  const auto& config = GameData::DIYClassData().configData();
  ShowTokenPage(config ? config->freeCreationUrl : std::string());
}

void DIYMyWorksManageAllItem::Init() {
  WObject::Init();
  mItemList.clear();
  for (int i = 0; i < 3; ++i) {
    // A missing child still adds a null entry, so the position in mItemList stays equal to the
    // number in the template name.
    engine::Transform* t = cachedTransform()->Find("ItemBlueprint" + std::to_string(i));
    mItemList.emplace_back(t ? WObject::Create<DIYMyWorksManageItem>(&t->sceneObject()) : nullptr);
  }
  engine::Transform* self = cachedTransform()->Find("SelfBlueprint");
  mSelfItem = engine::Ref<DIYMyWorkManageSelfItem>(self ? WObject::Create<DIYMyWorkManageSelfItem>(&self->sceneObject())
                                                        : nullptr);
}

// Returns null both for an index outside the list and for a card the template lacks, so callers
// test the result.
DIYMyWorksManageItem* DIYMyWorksManageAllItem::card(int i) const {
  return i >= 0 && i < static_cast<int>(mItemList.size()) ? mItemList[static_cast<size_t>(i)].get() : nullptr;
}

void DIYMyWorksManageAllItem::SetContent(bool isFirst, bool isWork, std::shared_ptr<WorkInfoData> firstWork,
                                         std::shared_ptr<WorkInfoData> secondWork,
                                         std::shared_ptr<WorkInfoData> thirdWork) {
  // The add slot takes the place of card 0 in the first row of the works list. The caller then
  // passes null as firstWork: with works A and B, the row shows the slot, A and B.
  const bool addSlot = isFirst && isWork;
  if (DIYMyWorksManageItem* c = card(0)) c->SetActive(!addSlot);
  if (mSelfItem) mSelfItem->SetActive(addSlot);
  if (DIYMyWorksManageItem* c = card(1)) c->SetActive(secondWork != nullptr);
  // Cards fill from left to right, so the third one also needs a second work.
  if (DIYMyWorksManageItem* c = card(2)) c->SetActive(secondWork && thirdWork);
  // The pointers are moved only after the visibility checks above; moved earlier, secondWork and
  // thirdWork would read as null and their cards would be hidden.
  const std::shared_ptr<WorkInfoData> works[3] = {std::move(firstWork), std::move(secondWork), std::move(thirdWork)};
  for (int i = 0; i < 3; ++i)
    if (DIYMyWorksManageItem* c = card(i)) c->SetContent(isWork, works[i]);
}

}  // namespace Client::Works
