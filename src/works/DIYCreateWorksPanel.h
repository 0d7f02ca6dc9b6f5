#pragma once
// The created works tab of the works window: the works the child made in the
// programming environment, in four tabs by state (all, unpublished, published,
// drafts), each a recycling list of rows of four cards loaded in pages of ten.
// Pulling the shown list 50 units past its last row shows a tip row; letting
// go then loads the next page. The tab labels carry the server's counts; with
// no work at all an empty state leads to free creation. The panel refreshes
// when shown, when a web page window closes while it is shown, and after a
// card changed a work.
//
// A further page that fails, or that the server refuses, puts the pull-up
// status back to None with the tip row hidden and the rows as they were, so
// the next pull asks again.

#include <array>
#include <functional>
#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/messages/WorksMessages.h"
#include "ui/WObject.h"
#include "works/LoadingTipStatus.h"

namespace Client::Works {

class DIYMyWorkManageEmptyItem;

class DIYCreateWorksPanel : public WObject {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/DIYClass/DIYCreateWorksPanel";
  static constexpr const char* kRowTemplate = "AllltemBlueprint0";
  static constexpr engine::Color selectColor{59 / 255.0f, 185 / 255.0f, 248 / 255.0f, 1};
  static constexpr engine::Color unSelectColor{83 / 255.0f, 113 / 255.0f, 140 / 255.0f, 1};
  static constexpr int workNumPerPage = 10;
  static constexpr int kCardsPerRow = 4;
  static constexpr float mLoadingTipItemHeight = 50;

  using WorkList = RecordList<CreateWorkListData>;
  // The tabs in their order on the template; the value is the tab's index.
  enum class Tab : int { All = 0, Unpublished = 1, Published = 2, Drafts = 3 };
  static constexpr int kTabs = 4;

  void Init() override;
  void Show() override;
  void Hide() override;
  void OnDestroyed() override;

  void OnAllWorkValueChanged(bool on) { OnTabValueChanged(Tab::All, on); }
  void OnUnpublishworkValueChanged(bool on) { OnTabValueChanged(Tab::Unpublished, on); }
  void OnPublishedworkValueChanged(bool on) { OnTabValueChanged(Tab::Published, on); }
  void OnDraftworkValueChanged(bool on) { OnTabValueChanged(Tab::Drafts, on); }

  // One page of the works with showState into the cache (emptied first for
  // lastId 0); onComplete after an answer that succeeded, onFailed otherwise.
  void RequestInfoList(std::shared_ptr<WorkList> cache, int showState, int reqNum, int lastId,
                       std::function<void()> onComplete, std::function<void()> onFailed = {});
  void RequestWorkCountInfoList(std::function<void()> onComplete);
  void OnWorkCountReqComplete();
  // The refresh after a card changed a work: counts, empty state, labels and the all tab.
  void OnDataChanged();
  void InitScrollView(engine::LoopListView* listView, const WorkList& cache);
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& listView, int index);
  void OnDrag();
  void OnEndDrag();
  void UpdateLoadingTip(engine::LoopListViewItem* row);
  void OnDataSourceLoadMoreFinished();

  LoadingTipStatus loadingTipStatus() const { return mLoadingTipStatus; }
  const WorkList& cachedWorks(Tab tab) const { return *tabs_[Index(tab)].cache; }
  bool hasNextData(Tab tab) const { return tabs_[Index(tab)].hasNext; }
  engine::LoopListView* listView(Tab tab) const { return tabs_[Index(tab)].list.get(); }
  engine::Toggle* toggle(Tab tab) const { return tabs_[Index(tab)].toggle.get(); }
  engine::SceneObject* emptyBlueprint() const { return EmptyBlueprint.get(); }
  bool listensToBackToApp() const { return addEvent; }
  int mAllCount = 0, mUnpublishCount = 0, mPublishCount = 0, mCraftCount = 0;

 private:
  struct TabState {
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Text> label, count;
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::LoopListView> list;
    std::shared_ptr<WorkList> cache = std::make_shared<WorkList>();
    bool hasNext = true;
  };
  static constexpr size_t Index(Tab tab) { return static_cast<size_t>(tab); }
  static int ShowState(Tab tab);
  // Rows of works for that many works; all rows, with the tip row when more may come.
  static int WorksRows(size_t works);
  static int Rows(size_t works, bool hasNext);

  void OnTabValueChanged(Tab tab, bool on);
  void LoadFirstPage(Tab tab);
  TabState* TabOf(const engine::LoopListView& list);
  TabState* ShownTab(Tab* which = nullptr);
  // After a further page ended, well or not: the shown tab's rows as its cache now holds them.
  void LoadMoreEnded();

  std::array<TabState, kTabs> tabs_;
  engine::Ref<engine::SceneObject> EmptyBlueprint;
  engine::Ref<DIYMyWorkManageEmptyItem> mEmptyItemScript;
  LoadingTipStatus mLoadingTipStatus = LoadingTipStatus::None;
  bool addEvent = false;
};

}  // namespace Client::Works
