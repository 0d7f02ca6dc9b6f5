/*
 * Fills a three-column grid with course cards and opens the web page of the card that is pressed.
 * Show sends the request, and its answer sets the paid flag and the course list before
 * InitScrollView builds or refreshes the grid. The grid then calls OnGetItemByIndex for its cells,
 * which hands a card its course together with the panel's paid flag. The card keeps both, and its
 * click handlers read them later.
 */
#include "works/DIYMyWorksPanel.h"

#include "config/data/DataManager.h"
#include "core/session/LoginSession.h"
#include "net/messages/CatalogueSupport.h"
#include "resource/RTexture.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

namespace {

void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// The token is read from the session on each call, so a page carries the one that is current at
// the click.
std::shared_ptr<WebUrlParam> TokenPage(const std::string& address, bool portrait) {
  auto page = std::make_shared<WebUrlParam>();
  page->m_params = {address, "token", LoginSession::Current().Token()};
  page->isProtrait = portrait;
  return page;
}

}  // namespace

// ---- course cards ----

void DIYMyWorksItem::Init() {
  WObject::Init();
  courseBg = FindUnder<engine::Image>(cachedTransform(), "courseBg");
}

// A null course leaves the card as it was, with its earlier course and paid flag.
void DIYMyWorksItem::SetContent(std::shared_ptr<CourseListData> course, bool pay) {
  if (!course) return;
  courseInfoData = std::move(course);
  isPay = pay;
  const CourseListData& c = *courseInfoData;
  if (courseNameText) courseNameText->set_text(c.courseName);
  // An image address counts as remote when "http" occurs anywhere in it. Any other value, an empty
  // one included, gets the local default cover.
  if (c.courseImage.find("http") != std::string::npos) {
    UITools::SetHeadImgByURL(c.courseImage, courseBg.get(), this, nullptr, "ui_head_icon");
  } else if (courseBg) {
    courseBg->set_sprite(RTexture::LoadSprite(std::string(UITools::kTexturesPath) + "DefalutCover"));
  }
  // Special() reads courseInfoData, so this must stay after the assignment above.
  SetShown(campImg.get(), Special());
  SetShown(redBtnImg.get(), Special());
  if (auto* outline = createBtnText ? createBtnText->sceneObject().GetComponent<engine::Outline>() : nullptr)
    outline->set_effectColor(Special() ? UITools::redEffectColor : UITools::greenEffectColor);
  // The click sound follows the same test as OnCreateClick: only a special course that is not paid
  // for gets the "can't use" sound.
  if (createBtn)
    createBtn->clickAuidoType = Special() && !isPay ? AUDIO_TYPE::CANT_USE_BTN : AUDIO_TYPE::CAN_USE_BTN;
}

void DIYMyWorksItem::OnCreateClick() {
  if (!courseInfoData) return;
  if (Special() && !isPay) {
    // The parameter must be a plain bool: the intro window casts it to bool, and false selects its
    // course unlock texts.
    UIManager::ShowWindow(UIWindowType::UI_DIY_PAY_INTRO_PANEL, false);
    return;
  }
  UIManager::ShowWindow(kWebUrlPanel, TokenPage(courseInfoData->courseCreateUrl, false));
}

// Unlike create, preview does not look at the paid flag, so a special course can be previewed
// before joining.
void DIYMyWorksItem::OnPreviewClick() {
  if (!courseInfoData) return;
  UIManager::ShowWindow(kWebUrlPanel, TokenPage(courseInfoData->coursePreviewUrl, PreviewInPortrait()));
}

// ---- the panel ----

void DIYMyWorksPanel::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  mLoopListView = FindUnder<engine::StaggeredGridView>(root, "parents/Scroll View");
  emptyArea = engine::Ref<engine::SceneObject>(FindObjectUnder(root, "emptyArea"));
}

void DIYMyWorksPanel::Show() {
  WObject::Show();
  courseInfoList.clear();
  engine::Ref<DIYMyWorksPanel> self(this);
  catalogue::Send<GetWorkFactoryReq>([self](GetWorkFactoryRsp& rsp) {
    if (!self || !rsp.data) return;
    // Set before InitScrollView, because the cells built there copy the flag into their cards.
    self->isPay = rsp.data->isJoinCodeWeb == 1;
    const auto& courses = Items(rsp.data->CourseVoList);
    self->courseInfoList.insert(self->courseInfoList.end(), courses.begin(), courses.end());
    if (!self->courseInfoList.empty()) self->InitScrollView();
    SetShown(self->emptyArea.get(), self->courseInfoList.empty());
  });
}

void DIYMyWorksPanel::InitScrollView() {
  engine::StaggeredGridView* grid = mLoopListView.get();
  if (!grid) return;
  const int count = static_cast<int>(courseInfoList.size());
  // InitListView runs only while the grid is not yet set up. Later answers change the count and
  // refresh the shown cells, since the same index may now hold another course.
  if (grid->ListViewInited()) {
    grid->SetListItemCount(count, true);
    grid->RefreshAllShownItem();
    return;
  }
  engine::GridViewLayoutParam layout;
  // Three cards and the two gaps between them take 3 * 333 + 2 * 50 = 1099 across.
  layout.mColumnCount = 3;
  layout.mItemWidth = kCardWidth;
  layout.mColumnSpacing = kSpacing;
  layout.mRowSpacing = kSpacing;
  engine::Ref<DIYMyWorksPanel> self(this);
  // The grid keeps this callback, so it holds a Ref and gives no cell once the panel is gone.
  grid->InitListView(count, layout, [self](engine::StaggeredGridView& g, int index) -> engine::StaggeredGridViewItem* {
    return self ? self->OnGetItemByIndex(g, index) : nullptr;
  });
}

engine::StaggeredGridViewItem* DIYMyWorksPanel::OnGetItemByIndex(engine::StaggeredGridView& grid, int index) {
  // The range is checked before a cell is taken from the grid: with 5 courses, indexes 0 to 4 pass
  // and 5 gives null.
  if (index < 0 || index >= static_cast<int>(courseInfoList.size())) return nullptr;
  engine::StaggeredGridViewItem* item = grid.NewListViewItem("ItemBlueprint0");
  if (!item) return nullptr;
  DIYMyWorksItem* card = WObject::Create<DIYMyWorksItem>(&item->sceneObject());
  item->set_IsInitHandlerCalled(true);
  item->sceneObject().SetActive(true);
  if (card) card->SetContent(courseInfoList[static_cast<size_t>(index)], isPay);
  return item;
}

}  // namespace Client::Works
