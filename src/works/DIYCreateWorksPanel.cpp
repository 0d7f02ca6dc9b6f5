/*
 * Runs four tabs of created works, each with its own cache, list view and hasNext flag, loaded in
 * pages that continue from the last work's id. Show asks for the counts, whose answer loads the
 * first page of the All tab; switching a tab on loads its first page, and a pull at the end of a
 * list loads the next. RequestInfoList updates cache and hasNext before it calls back, because the
 * row count is derived from both. The pull state is shared by all tabs and applies to the one
 * whose toggle is on.
 */
#include "works/DIYCreateWorksPanel.h"

#include <algorithm>
#include <string>

#include "core/GlobalEvent.h"
#include "core/session/LoginSession.h"
#include "engine/ui/ScrollRect.h"
#include "net/messages/CatalogueSupport.h"
#include "works/DIYCreateWorksManageAllItem.h"
#include "works/DIYMyWorkManageEmptyItem.h"
#include "works/LoadingTip.h"
#include "works/WorkPages.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

namespace {

// The table's order must match the Tab enumeration, since positions are cast to Tab and back.
// showState is the filter sent with a request and also how an answer finds its tab again, so no
// two rows may share a value.
struct TabLook {
  const char* toggle;
  const char* list;
  const char* label;
  int showState;
};
constexpr TabLook kLooks[DIYCreateWorksPanel::kTabs] = {
    {"Toggle1", "parents/BottomPanel/AllWorksScrollView", "全部", 2},
    {"Toggle2", "parents/BottomPanel/UnpublishScrollView", "未发布", 0},
    {"Toggle3", "parents/BottomPanel/PublishedScrollView", "已发布", 1},
    {"Toggle4", "parents/BottomPanel/DraftScrollView", "草稿", 3},
};
constexpr const char* kToggles = "parents/TopPanel/TitleToggleGroud/";

std::string Bracketed(int count) { return "[" + std::to_string(count) + "]"; }

}  // namespace

int DIYCreateWorksPanel::ShowState(Tab tab) { return kLooks[Index(tab)].showState; }

// Division rounded up. With four cards in a row, 0 works need 0 rows, 4 need 1, and 5 need (5 + 3)
// / 4 = 2.
int DIYCreateWorksPanel::WorksRows(size_t works) { return static_cast<int>((works + kCardsPerRow - 1) / kCardsPerRow); }

// One more row holds the loading tip while another page may follow: 8 works with a next page make
// 3 rows. The count never falls below 1; for an empty list without a next page OnGetItemByIndex
// returns null for that row.
int DIYCreateWorksPanel::Rows(size_t works, bool hasNext) { return std::max(1, WorksRows(works) + (hasNext ? 1 : 0)); }

void DIYCreateWorksPanel::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  for (size_t i = 0; i < kTabs; ++i) {
    TabState& t = tabs_[i];
    const std::string at = std::string(kToggles) + kLooks[i].toggle;
    t.toggle = FindUnder<engine::Toggle>(root, at);
    t.label = FindUnder<engine::Text>(root, at + "/Label");
    t.count = FindUnder<engine::Text>(root, at + "/Label/textNum");
    t.arrow = FindObjectUnder(root, at + "/Arrow");
    t.list = FindUnder<engine::LoopListView>(root, kLooks[i].list);
    if (t.arrow) t.arrow->SetActive(i == 0);
  }
  if (tabs_[0].label) tabs_[0].label->set_color(selectColor);
  EmptyBlueprint = FindObjectUnder(root, "parents/BottomPanel/EmptyBlueprint");
  mEmptyItemScript = WObject::Create<DIYMyWorkManageEmptyItem>(EmptyBlueprint.get());
  addEvent = false;

  engine::Ref<DIYCreateWorksPanel> self(this);
  for (size_t i = 0; i < kTabs; ++i) {
    if (engine::LoopListView* list = tabs_[i].list.get()) {
      list->mOnDragingAction = [self] {
        if (self) self->OnDrag();
      };
      list->mOnEndDragAction = [self] {
        if (self) self->OnEndDrag();
      };
    }
    if (engine::Toggle* toggle = tabs_[i].toggle.get())
      toggle->onValueChanged().AddListener(
          [self, tab = static_cast<Tab>(i)](bool on) {
            if (self) self->OnTabValueChanged(tab, on);
          },
          this);
  }
  // Switched on after the listeners are bound, so that the change reaches OnTabValueChanged, which
  // shows the list and loads its first page.
  if (engine::Toggle* all = tabs_[0].toggle.get()) all->set_isOn(true);
}

void DIYCreateWorksPanel::Show() {
  WObject::Show();
  // A short page may have ended the paging of a tab earlier; a new showing starts from the
  // assumption that there is more.
  for (TabState& t : tabs_) t.hasNext = true;
  engine::Ref<DIYCreateWorksPanel> self(this);
  RequestWorkCountInfoList([self] {
    if (self) self->OnWorkCountReqComplete();
  });
  // Show is itself the handler of the event it registers for, so it can run again without a Hide
  // in between. The flag keeps it registered once.
  if (!addEvent) {
    GlobalEvent::OnBackToAppEvent.AddListener({this, &DIYCreateWorksPanel::Show});
    addEvent = true;
  }
}

void DIYCreateWorksPanel::Hide() {
  WObject::Hide();
  GlobalEvent::OnBackToAppEvent.RemoveListener({this, &DIYCreateWorksPanel::Show});
  addEvent = false;
}

void DIYCreateWorksPanel::OnDestroyed() {
  // A panel destroyed while shown must not stay a listener.
  GlobalEvent::OnBackToAppEvent.RemoveListener({this, &DIYCreateWorksPanel::Show});
  addEvent = false;
  WObject::OnDestroyed();
}

// Runs for the tab going off as well as for the one coming on; the latter alone loads.
void DIYCreateWorksPanel::OnTabValueChanged(Tab tab, bool on) {
  TabState& t = tabs_[Index(tab)];
  if (t.list) t.list->sceneObject().SetActive(on);
  if (t.arrow) t.arrow->SetActive(on);
  if (t.label) t.label->set_color(on ? selectColor : unSelectColor);
  if (on) LoadFirstPage(tab);
}

void DIYCreateWorksPanel::LoadFirstPage(Tab tab) {
  TabState& t = tabs_[Index(tab)];
  // The shared cache is emptied in place and not replaced, since the pending answer, the tab and
  // the row provider must all work on the same object.
  t.cache->clear();
  engine::Ref<DIYCreateWorksPanel> self(this);
  RequestInfoList(t.cache, ShowState(tab), workNumPerPage, 0, [self, tab] {
    if (!self) return;
    const TabState& shown = self->tabs_[Index(tab)];
    self->InitScrollView(shown.list.get(), *shown.cache);
  });
}

void DIYCreateWorksPanel::RequestInfoList(std::shared_ptr<WorkList> cache, int showState, int reqNum, int lastId,
                                          std::function<void()> onComplete, std::function<void()> onFailed) {
  engine::Ref<DIYCreateWorksPanel> self(this);
  catalogue::SendRequest(
      std::make_shared<GetCreateWorkListReq>(reqNum, lastId, showState),
      [self, cache, showState, reqNum, lastId, onComplete](GetCreateWorkListRsp& rsp) {
        if (!self) return;
        const RecordList<CreateWorkListData>& works = Items(rsp.data);
        // Fewer works than asked for mean the last page: if 20 are requested and 13 come, paging
        // ends. Exactly 20 keep it open, and an empty next page then ends it. Null entries count
        // here, so dropping them below cannot end the paging early.
        if (static_cast<int>(works.size()) < reqNum)
          for (size_t i = 0; i < kTabs; ++i)
            if (kLooks[i].showState == showState) self->tabs_[i].hasNext = false;
        // A lastId of 0 asks for the first page, which replaces the cache; other pages are
        // appended. Clearing here as well keeps two overlapping first page answers, such as one
        // from a tab switch and one from the counts, from listing works twice.
        if (lastId == 0) cache->clear();
        for (const auto& w : works)
          if (w) cache->push_back(w);
        if (onComplete) onComplete();
      },
      [self, onFailed] {
        if (self && onFailed) onFailed();
      });
}

void DIYCreateWorksPanel::RequestWorkCountInfoList(std::function<void()> onComplete) {
  engine::Ref<DIYCreateWorksPanel> self(this);
  catalogue::Send<GetWorkStateCountReq>(
      [self, onComplete](GetWorkStateCountRsp& rsp) {
        // Without data the counts stay as they were and onComplete is not called, so no list is
        // loaded either.
        if (!self || !rsp.data) return;
        self->mAllCount = rsp.data->totalCount;
        self->mUnpublishCount = rsp.data->unPublishCount;
        self->mPublishCount = rsp.data->publishCount;
        self->mCraftCount = rsp.data->draftCount;
        if (onComplete) onComplete();
      },
      LoginSession::Current().Token());
}

void DIYCreateWorksPanel::OnWorkCountReqComplete() {
  const bool empty = mAllCount <= 0;
  if (EmptyBlueprint) EmptyBlueprint->SetActive(empty);
  if (empty && mEmptyItemScript) mEmptyItemScript->SetContent(this, true);
  // Slot 0 only keeps the positions in line with the tabs; the All tab's number is not written.
  const int counts[kTabs] = {0, mUnpublishCount, mPublishCount, mCraftCount};
  for (size_t i = 0; i < kTabs; ++i) {
    if (tabs_[i].label) tabs_[i].label->set_text(kLooks[i].label);
    if (i > 0 && tabs_[i].count) tabs_[i].count->set_text(Bracketed(counts[i]));
  }
  TabState& all = tabs_[Index(Tab::All)];
  engine::Ref<DIYCreateWorksPanel> self(this);
  RequestInfoList(all.cache, ShowState(Tab::All), workNumPerPage, 0, [self] {
    if (!self) return;
    const TabState& t = self->tabs_[Index(Tab::All)];
    self->InitScrollView(t.list.get(), *t.cache);
  });
}

void DIYCreateWorksPanel::OnDataChanged() {
  engine::Ref<DIYCreateWorksPanel> self(this);
  RequestWorkCountInfoList([self] {
    if (self) self->OnWorkCountReqComplete();
  });
}

// The four lists share one row provider, which uses this to learn whose cache to read.
DIYCreateWorksPanel::TabState* DIYCreateWorksPanel::TabOf(const engine::LoopListView& list) {
  for (TabState& t : tabs_)
    if (t.list.get() == &list) return &t;
  return nullptr;
}

DIYCreateWorksPanel::TabState* DIYCreateWorksPanel::ShownTab(Tab* which) {
  // A tab whose list was not found is passed over, so callers may use the returned tab's list
  // without checking it.
  for (size_t i = 0; i < kTabs; ++i)
    if (tabs_[i].toggle && tabs_[i].toggle->isOn() && tabs_[i].list) {
      if (which) *which = static_cast<Tab>(i);
      return &tabs_[i];
    }
  return nullptr;
}

void DIYCreateWorksPanel::InitScrollView(engine::LoopListView* listView, const WorkList& cache) {
  if (!listView) return;
  const TabState* t = TabOf(*listView);
  if (!t) return;
  // An empty list is locked in its scrolling direction, and unlocked once works arrive.
  if (engine::ScrollRect* scroll = listView->scrollRect()) {
    if (listView->IsVertList()) scroll->set_vertical(!cache.empty());
    else scroll->set_horizontal(!cache.empty());
  }
  const int rows = Rows(cache.size(), t->hasNext);
  if (listView->ListViewInited()) {
    listView->SetListItemCount(rows, true);
    listView->RefreshAllShownItem();
    return;
  }
  engine::LoopListViewInitParam param = engine::LoopListViewInitParam::CopyDefaultInitParam();
  param.mSnapVecThreshold = 99999;
  engine::Ref<DIYCreateWorksPanel> self(this);
  listView->InitListView(
      rows,
      [self](engine::LoopListView& list, int index) -> engine::LoopListViewItem* {
        return self ? self->OnGetItemByIndex(list, index) : nullptr;
      },
      &param);
}

engine::LoopListViewItem* DIYCreateWorksPanel::OnGetItemByIndex(engine::LoopListView& listView, int index) {
  TabState* t = TabOf(listView);
  if (!t) return nullptr;
  const WorkList& works = *t->cache;
  // Rows below full hold cards and the row at full is the tip. Ten works with a next page give
  // card rows 0 to 2 and the tip at 3.
  const int full = WorksRows(works.size());
  if (index < 0 || index >= full + (t->hasNext ? 1 : 0)) return nullptr;
  if (t->hasNext && index == full) {
    engine::LoopListViewItem* tip = listView.NewListViewItem(kTipRowTemplate);
    UpdateLoadingTip(tip);
    return tip;
  }
  engine::LoopListViewItem* row = listView.NewListViewItem(kRowTemplate);
  if (!row) return nullptr;
  engine::SceneObject& obj = row->sceneObject();
  auto* cards = obj.GetComponent<DIYCreateWorksManageAllItem>();
  if (!cards) cards = &obj.AddComponent<DIYCreateWorksManageAllItem>();
  // Rows are reused, and the flag stays with the row, so its cards are looked up once and merely
  // refilled afterwards.
  if (!row->IsInitHandlerCalled()) {
    row->set_IsInitHandlerCalled(true);
    cards->Init();
  }
  cards->SetActive(true);
  auto work = [&works](size_t i) { return i < works.size() ? works[i] : nullptr; };
  // Row 2 starts at work 8. With ten works it receives works 8 and 9 and two nulls, which leave
  // the last two cards hidden.
  const size_t first = static_cast<size_t>(index) * kCardsPerRow;
  cards->SetContent(this, work(first), work(first + 1), work(first + 2), work(first + 3));
  return row;
}

void DIYCreateWorksPanel::UpdateLoadingTip(engine::LoopListViewItem* row) {
  UpdateLoadingTipRow(row, mLoadingTipStatus, mLoadingTipItemHeight);
}

void DIYCreateWorksPanel::OnDrag() {
  TabState* t = ShownTab();
  // Without a next page there is no tip row for the pull to act on.
  if (!t || !t->hasNext || t->list->ShownItemCount() == 0) return;
  TrackPull(*t->list, WorksRows(t->cache->size()), mLoadingTipStatus, mLoadingTipItemHeight);
}

void DIYCreateWorksPanel::OnEndDrag() {
  Tab tab = Tab::All;
  TabState* t = ShownTab(&tab);
  if (!t || !t->hasNext || t->list->ShownItemCount() == 0) return;
  const int tipIndex = WorksRows(t->cache->size());
  if (!ReleasePull(*t->list, tipIndex, mLoadingTipStatus, mLoadingTipItemHeight)) return;
  // The next page continues after the last cached work. The cache holds no null entries, so back()
  // can be read directly; an empty cache gives 0, which requests the first page again.
  const int lastId = t->cache->empty() ? 0 : t->cache->back()->workId;
  engine::Ref<DIYCreateWorksPanel> self(this);
  // Success and failure both end in LoadMoreEnded, so the pull status is settled either way and
  // does not stay at loading.
  RequestInfoList(
      t->cache, ShowState(tab), workNumPerPage, lastId,
      [self] {
        if (self) self->OnDataSourceLoadMoreFinished();
      },
      [self] {
        if (self) self->LoadMoreEnded();
      });
}

void DIYCreateWorksPanel::OnDataSourceLoadMoreFinished() { LoadMoreEnded(); }

void DIYCreateWorksPanel::LoadMoreEnded() {
  // The rows are counted anew because the page may have added works and ended the paging: 8 works
  // with a next page were 3 rows, and 5 more without one make 4.
  if (TabState* t = ShownTab()) EndPageLoad(*t->list, Rows(t->cache->size(), t->hasNext), mLoadingTipStatus);
}

}  // namespace Client::Works
