/*
 * Runs the banner pager. Init connects the list's callbacks, and SetData then supplies the
 * banners, builds the dots at the first list and starts the turn timer. The timer, a finished drag
 * and a tapped dot each choose a page for the list to move to. The list reports the new nearest
 * page through OnSnapNearestChanged, and UpdateAllDots marks its dot from there, so the movers
 * never touch the dots themselves.
 */
#include "works/community/WCBannerPanel.h"

#include <cmath>

#include "core/TimerManager.h"
#include "engine/ui/ScrollRect.h"
#include "resource/RBlueprint.h"
#include "ui/Toast.h"
#include "works/community/ControlLookup.h"
#include "works/community/WCBannerItem.h"

namespace Client::Works {

void WCBannerPanel::Init() {
  WObject::Init();
  mLoopListView = GetComponent<engine::LoopListView>();
  mDotsRootObj = cachedTransform()->Find("DotsRoot");
  // Keeps a list that SetData has already stored; otherwise an empty one stands in until the data
  // arrives.
  if (!m_ListData) m_ListData = std::make_shared<RecordList<WCBannerListData>>();
  engine::LoopListView* list = mLoopListView.get();
  if (!list || list->ListViewInited()) return;
  engine::Ref<WCBannerPanel> self(this);
  list->mOnEndDragAction = [self] {
    if (self) self->OnEndDrag();
  };
  list->mOnSnapNearestChanged = [self](engine::LoopListView& l, engine::LoopListViewItem* item) {
    if (self) self->OnSnapNearestChanged(l, item);
  };
  list->InitListView(3, [self](engine::LoopListView& l, int index) -> engine::LoopListViewItem* {
    return self ? self->OnGetItemByIndex(l, index) : nullptr;
  });
}

void WCBannerPanel::OnDestroyed() {
  if (timeLine) TimerManager::UnRegister(timeLine);
  timeLine.reset();
  WObject::OnDestroyed();
}

void WCBannerPanel::SetData(std::shared_ptr<RecordList<WCBannerListData>> datas) {
  m_ListData = std::move(datas);
  if (!m_ListData) return;
  if (!isInit) {
    mPageCount = static_cast<int>(m_ListData->size());
    InitDots();
    isInit = true;
  }
  // The pages show the new entries.
  if (engine::LoopListView* list = mLoopListView.get()) list->RefreshAllShownItem();
  // One timer serves the panel however often SetData is called. A second one would turn the pages
  // twice as often.
  if (!timeLine) {
    engine::Ref<WCBannerPanel> self(this);
    timeLine = TimerManager::Register(
        99999,
        [self](TimeLine& line) {
          if (self) self->AutoMove(line);
        },
        false);
    if (timeLine) timeLine->set_CallbackInterval(TIMECOUNT);
  }
}

void WCBannerPanel::InitDots() {
  if (!m_ListData) return;
  for (int i = 0; i < static_cast<int>(m_ListData->size()); ++i) {
    engine::SceneObject* dot = RBlueprint::Instantiate(kDotTemplate, mDotsRootObj.get());
    if (!dot) continue;
    DotElem elem;
    // The root and the small dot are the same object and stay visible. Only the child "Dots" is
    // switched, to mark the current page.
    elem.mDotElemRoot = dot;
    elem.mDotSmall = dot;
    elem.mDotBig = FindObjectUnder(&dot->transform(), "Dots");
    engine::Ref<WCBannerPanel> self(this);
    // The index is captured by value, so each dot reports its own position and not the loop's last
    // one.
    AddUIClickListener(&dot->transform(), Delegate<>([self, i] {
                         if (self) self->OnDotClicked(i);
                       }));
    mDotElemList.push_back(elem);
  }
}

void WCBannerPanel::AutoMove(TimeLine&) {
  engine::LoopListView* list = mLoopListView.get();
  if (!list || !m_ListData || m_ListData->size() <= 1 || mPageCount <= 0) return;
  // With three pages, page 0 leads to 1 and 1 to 2, while page 2 gives 3 % 3 = 0 and takes the
  // direct jump below instead of a snap back across all pages.
  const int next = (list->CurSnapNearItemIndex() + 1) % mPageCount;
  if (next != 0) list->SetSnapTargetItemIndex(next);
  else list->MovePanelToItemIndex(0, 0);
}

void WCBannerPanel::OnEndDrag() {
  engine::LoopListView* list = mLoopListView.get();
  if (!list) return;
  const float vx = list->scrollRect() ? list->scrollRect()->velocity().x : 0.0f;
  const int cur = list->CurSnapNearItemIndex();
  engine::LoopListViewItem* item = list->GetShownItemByItemIndex(cur);
  // With no shown item for the current page there is no position to judge the swipe by, so the
  // snap is cleared and no target is set.
  if (!item) {
    list->ClearSnapData();
    return;
  }
  if (std::fabs(vx) < kSwipeSpeed) {
    list->SetSnapTargetItemIndex(cur);
    return;
  }
  // The x of the page's left edge tells which way it has been dragged. Above 0 the previous page
  // is coming in, below 0 the next one, and the speed's sign decides whether to go there or
  // return. From page 2, x = 40 with speed 300 goes to page 1, x = 40 with speed -300 returns to
  // 2, and x = -40 with speed -300 goes to 3.
  const float x = list->GetItemCornerPosInViewPort(*item, engine::ItemCornerEnum::LeftBottom).x;
  int target;
  if (x > 0) target = vx > 0 ? cur - 1 : cur;
  else if (x < 0) target = vx > 0 ? cur : cur + 1;
  else target = vx > 0 ? cur - 1 : cur + 1;
  list->SetSnapTargetItemIndex(target);
}

void WCBannerPanel::UpdateAllDots() {
  engine::LoopListView* list = mLoopListView.get();
  if (!list) return;
  const int cur = list->CurSnapNearItemIndex();
  // While the nearest index has no page or no dot, the marks stay as they are.
  if (cur < 0 || cur >= mPageCount || cur >= static_cast<int>(mDotElemList.size())) return;
  for (int k = 0; k < static_cast<int>(mDotElemList.size()); ++k)
    if (engine::SceneObject* big = mDotElemList[k].mDotBig.get()) big->SetActive(k == cur);
}

void WCBannerPanel::OnSnapNearestChanged(engine::LoopListView&, engine::LoopListViewItem*) { UpdateAllDots(); }

void WCBannerPanel::OnDotClicked(int index) {
  Toast::Show("onclick");
  engine::LoopListView* list = mLoopListView.get();
  if (!list) return;
  const int cur = list->CurSnapNearItemIndex();
  // Moves a single page per tap: from page 0 a tap on dot 3 goes to page 1. A tap on the current
  // page's dot moves nothing.
  if (cur >= 0 && index != cur && cur < mPageCount) list->SetSnapTargetItemIndex(cur < index ? cur + 1 : cur - 1);
}

engine::LoopListViewItem* WCBannerPanel::OnGetItemByIndex(engine::LoopListView& listView, int pageIndex) {
  // The list is set up for three pages before any banner is known, so indexes without an entry are
  // expected here and answered with null.
  if (!m_ListData || pageIndex < 0 || m_ListData->empty() || pageIndex >= static_cast<int>(m_ListData->size()))
    return nullptr;
  const auto& entry = (*m_ListData)[pageIndex];
  if (!entry) return nullptr;
  engine::LoopListViewItem* item = listView.NewListViewItem(kPageTemplate);
  if (!item) return nullptr;
  WCBannerItem* page = WObject::Create<WCBannerItem>(&item->sceneObject());
  item->set_IsInitHandlerCalled(true);
  if (page) page->SetItemData(entry);
  return item;
}

}  // namespace Client::Works
