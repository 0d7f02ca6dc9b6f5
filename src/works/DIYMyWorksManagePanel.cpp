/*
 * Runs two paged lists, works and homework, behind a pair of toggles. Show replaces both caches
 * and requests both first pages; each answer fills its cache and lets InitScrollView build or
 * renew the list, which then draws its rows through OnGetItemByIndex. A pull past the end goes
 * through OnDrag and OnEndDrag to a further request, and LoadMoreEnded closes it whether it
 * succeeded or failed. Row counts, the tip row's place and the card offsets all rest on TipIndex,
 * so a change to the row layout has to be made in these together.
 */
#include "works/DIYMyWorksManagePanel.h"

#include <algorithm>

#include "core/GlobalEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "net/messages/CatalogueSupport.h"
#include "works/DIYMyWorksManageItem.h"
#include "works/LoadingTip.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

void DIYMyWorksManagePanel::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  workListView = FindUnder<engine::LoopListView>(root, "parents/workScrollView");
  homeworkListView = FindUnder<engine::LoopListView>(root, "parents/homeworkScrollView");
  myWork = FindUnder<engine::Toggle>(root, "parents/toggle/myWork");
  myWorkText = FindUnder<engine::Text>(root, "parents/toggle/myWork/Label");
  myHomework = FindUnder<engine::Toggle>(root, "parents/toggle/myHomework");
  myHomeworkText = FindUnder<engine::Text>(root, "parents/toggle/myHomework/Label");
  // Set before the listeners are added below, so this first selection doesn't run the tab
  // handlers.
  if (myWork) myWork->set_isOn(true);
  engine::Ref<DIYMyWorksManagePanel> self(this);
  for (engine::LoopListView* list : {workListView.get(), homeworkListView.get()}) {
    if (!list) continue;
    list->mOnDragingAction = [self] {
      if (self) self->OnDrag();
    };
    list->mOnEndDragAction = [self] {
      if (self) self->OnEndDrag();
    };
  }
  if (myWork)
    myWork->onValueChanged().AddListener([self](bool on) {
      if (self) self->OnMyWorkValueChanged(on);
    }, this);
  if (myHomework)
    myHomework->onValueChanged().AddListener([self](bool on) {
      if (self) self->OnMyHomeworkValueChanged(on);
    }, this);
}

void DIYMyWorksManagePanel::Show() {
  WObject::Show();
  // New lists are made instead of clearing the old ones: a request still running holds the list it
  // was given, so its late answer can't add works to the new showing.
  cachedWorkInfoList = std::make_shared<WorkList>();
  cachedHomeworkInfoList = std::make_shared<WorkList>();
  hasNextData = hasNextHomeworkData = true;
  engine::Ref<DIYMyWorksManagePanel> self(this);
  RequestInfoList(cachedWorkInfoList, kWorksType, workNumPerPage, 0, [self] {
    if (self) self->InitScrollView(self->workListView.get(), *self->cachedWorkInfoList, kWorksType);
  });
  RequestInfoList(cachedHomeworkInfoList, kHomeworkType, workNumPerPage, 0, [self] {
    if (self) self->InitScrollView(self->homeworkListView.get(), *self->cachedHomeworkInfoList, kHomeworkType);
  });
  // Show is itself the listener and runs again on each return to the app; the flag keeps it from
  // being added a second time. Hide resets the flag so that the next showing registers again.
  if (!addEvent) {
    GlobalEvent::OnBackToAppEvent.AddListener({this, &DIYMyWorksManagePanel::Show});
    addEvent = true;
  }
}

void DIYMyWorksManagePanel::Hide() {
  WObject::Hide();
  GlobalEvent::OnBackToAppEvent.RemoveListener({this, &DIYMyWorksManagePanel::Show});
  addEvent = false;
}

void DIYMyWorksManagePanel::OnDestroyed() {
  // A panel destroyed while shown must not stay a listener.
  GlobalEvent::OnBackToAppEvent.RemoveListener({this, &DIYMyWorksManagePanel::Show});
  addEvent = false;
  WObject::OnDestroyed();
}

// Each call sets both lists, so the result is the same whichever toggle reports first when the
// tabs change. The outline is changed only on the label of the toggle that reported.
void DIYMyWorksManagePanel::TabChanged(bool works, bool on) {
  if (engine::LoopListView* list = listView(works)) list->sceneObject().SetActive(on);
  if (engine::LoopListView* other = listView(!works)) other->sceneObject().SetActive(!on);
  if (engine::Text* label = works ? myWorkText.get() : myHomeworkText.get())
    if (auto* outline = label->sceneObject().GetComponent<engine::Outline>())
      outline->set_effectColor(on ? selectColor : unSelectColor);
}

void DIYMyWorksManagePanel::OnMyWorkValueChanged(bool on) { TabChanged(true, on); }

void DIYMyWorksManagePanel::OnMyHomeworkValueChanged(bool on) { TabChanged(false, on); }

void DIYMyWorksManagePanel::RequestInfoList(std::shared_ptr<WorkList> cache, int type, int reqNum, int lastId,
                                            std::function<void()> onComplete, std::function<void()> onFailed) {
  engine::Ref<DIYMyWorksManagePanel> self(this);
  catalogue::SendRequest(
      std::make_shared<GetMyWorkReq>(1, reqNum, lastId, type),
      [self, cache, type, reqNum, onComplete](GetMyWorkRsp& rsp) {
        if (!self) return;
        const WorkList& works = Items(rsp.data);
        // A page shorter than asked for marks the end. With 20 works, two full pages of 10 leave
        // the flag true, and a third, empty answer clears it. The size is taken before null
        // entries are dropped, so these don't end the list early.
        if (static_cast<int>(works.size()) < reqNum) (type == kHomeworkType ? self->hasNextHomeworkData : self->hasNextData) = false;
        for (const auto& w : works)
          if (w) cache->push_back(w);
        if (onComplete) onComplete();
      },
      [self, onFailed] {
        if (self && onFailed) onFailed();
      });
}

// Rounds up to whole rows, with the add slot counted as one place in the works list. Ten works
// take 11 slots and so 4 rows, which puts the tip row at index 4; an empty homework list gives 0.
int DIYMyWorksManagePanel::TipIndex(bool works) const {
  const size_t slots = cachedWorks(works).size() + (works ? 1 : 0);
  return static_cast<int>((slots + kCardsPerRow - 1) / kCardsPerRow);
}

int DIYMyWorksManagePanel::Rows(bool works) const { return std::max(1, TipIndex(works) + (hasNext(works) ? 1 : 0)); }

void DIYMyWorksManagePanel::InitScrollView(engine::LoopListView* list, const WorkList& /*cache*/, int type) {
  if (!list) return;
  const bool works = type != kHomeworkType;
  // Both first pages are requested at once, so an answer may belong to the tab that isn't
  // selected; its list is filled but stays hidden.
  if (engine::Toggle* t = toggle(works)) list->sceneObject().SetActive(t->isOn());
  const int rows = TipIndex(works) + (hasNext(works) ? 1 : 0);
  // The count is tested before it is raised to 1, so an empty homework list doesn't scroll. The
  // works list needs more than one row, as the add slot alone already makes one.
  if (engine::ScrollRect* scroll = list->scrollRect()) scroll->set_vertical(rows > (works ? 1 : 0));
  if (list->ListViewInited()) {
    list->SetListItemCount(std::max(1, rows), true);
    // The row count can be the same as before while the works differ, so the visible rows are
    // drawn again as well.
    list->RefreshAllShownItem();
    return;
  }
  engine::LoopListViewInitParam param = engine::LoopListViewInitParam::CopyDefaultInitParam();
  param.mSnapVecThreshold = 99999;
  engine::Ref<DIYMyWorksManagePanel> self(this);
  list->InitListView(
      std::max(1, rows),
      [self](engine::LoopListView& l, int index) -> engine::LoopListViewItem* {
        return self ? self->OnGetItemByIndex(l, index) : nullptr;
      },
      &param);
}

engine::LoopListViewItem* DIYMyWorksManagePanel::OnGetItemByIndex(engine::LoopListView& list, int index) {
  const bool works = &list == workListView.get();
  if (!works && &list != homeworkListView.get()) return nullptr;
  const WorkList& cache = cachedWorks(works);
  if (index < 0 || index >= Rows(works)) return nullptr;
  // An empty cache still has one row, because Rows never goes below 1, and that row shows the
  // empty template. This comes before the tip row and card cases, so an empty works list shows no
  // add slot.
  if (cache.empty()) return list.NewListViewItem(kEmptyTemplate);
  if (hasNext(works) && index == TipIndex(works)) {
    engine::LoopListViewItem* tip = list.NewListViewItem(kTipRowTemplate);
    UpdateLoadingTip(tip);
    return tip;
  }
  engine::LoopListViewItem* row = list.NewListViewItem(kRowTemplate);
  if (!row) return nullptr;
  engine::SceneObject& obj = row->sceneObject();
  auto* cards = obj.GetComponent<DIYMyWorksManageAllItem>();
  if (!cards) cards = &obj.AddComponent<DIYMyWorksManageAllItem>();
  // List rows are recycled, so the flag on the row limits the card creation in Init to its first
  // use.
  if (!row->IsInitHandlerCalled()) {
    row->set_IsInitHandlerCalled(true);
    cards->Init();
  }
  cards->SetActive(true);
  // The add slot takes the first place of the works list.
  const int first = index * kCardsPerRow - (works ? 1 : 0);
  auto work = [&cache](int i) { return i >= 0 && i < static_cast<int>(cache.size()) ? cache[static_cast<size_t>(i)] : nullptr; };
  cards->SetContent(index == 0, works, work(first), work(first + 1), work(first + 2));
  return row;
}

void DIYMyWorksManagePanel::UpdateLoadingTip(engine::LoopListViewItem* row) {
  UpdateLoadingTipRow(row, mLoadingTipStatus, mLoadingTipItemHeight);
}

void DIYMyWorksManagePanel::OnDrag() {
  const bool works = ShownIsWorks();
  engine::LoopListView* list = listView(works);
  // Without a further page there is no tip row, so TipIndex would point past the last row.
  if (!list || !hasNext(works) || list->ShownItemCount() == 0) return;
  TrackPull(*list, TipIndex(works), mLoadingTipStatus, mLoadingTipItemHeight);
}

void DIYMyWorksManagePanel::OnEndDrag() {
  const bool works = ShownIsWorks();
  engine::LoopListView* list = listView(works);
  if (!list || !hasNext(works) || list->ShownItemCount() == 0) return;
  if (!ReleasePull(*list, TipIndex(works), mLoadingTipStatus, mLoadingTipItemHeight)) return;
  auto cache = works ? cachedWorkInfoList : cachedHomeworkInfoList;
  // The next page continues after the last cached work, so the cache has to stay in the order the
  // server sent.
  const int lastId = cache->empty() ? 0 : cache->back()->workId;
  engine::Ref<DIYMyWorksManagePanel> self(this);
  RequestInfoList(
      cache, works ? kWorksType : kHomeworkType, workNumPerPage, lastId,
      [self] {
        if (self) self->OnDataSourceLoadMoreFinished();
      },
      [self] {
        if (self) self->LoadMoreEnded();
      });
}

void DIYMyWorksManagePanel::OnDataSourceLoadMoreFinished() { LoadMoreEnded(); }

// Rows is worked out again from the cache and the flag. After a failure both are unchanged. If 4
// works join 10, the 15 slots fill 5 rows and the tip row is gone, as the short page cleared the
// flag.
void DIYMyWorksManagePanel::LoadMoreEnded() {
  const bool works = ShownIsWorks();
  if (engine::LoopListView* list = listView(works)) EndPageLoad(*list, Rows(works), mLoadingTipStatus);
}

}  // namespace Client::Works
