#pragma once
// The older form of the child's works list: two tabs, my works and my
// homework, each a recycling list of rows of three cards loaded in pages of
// ten with the pull-up tip row; the works list starts with an add slot that
// opens free creation. Every showing starts over from the first pages; a web
// page window that closes while the panel is shown shows it again.
//
// A further page that fails, or that the server refuses, puts the pull-up
// status back to None with the tip row hidden and the rows as they were, so
// the next pull asks again.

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

class DIYMyWorksManagePanel : public WObject {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/DIYClass/DIYMyWorksManagePanel";
  static constexpr const char* kRowTemplate = "AllltemBlueprint0";
  static constexpr const char* kEmptyTemplate = "EmptyBlueprint";
  static constexpr engine::Color selectColor{230 / 255.0f, 141 / 255.0f, 0, 1};
  static constexpr engine::Color unSelectColor{181 / 255.0f, 175 / 255.0f, 162 / 255.0f, 1};
  static constexpr int workNumPerPage = 10;
  static constexpr int kCardsPerRow = 3;
  static constexpr float mLoadingTipItemHeight = 50;
  static constexpr int kWorksType = 2;
  static constexpr int kHomeworkType = 1;

  using WorkList = RecordList<WorkInfoData>;

  void Init() override;
  void Show() override;
  void Hide() override;
  void OnDestroyed() override;

  void OnMyWorkValueChanged(bool on);
  void OnMyHomeworkValueChanged(bool on);
  // One page of the works of the type (2 works, 1 homework) appended to the
  // cache; onComplete after an answer that succeeded, onFailed otherwise.
  void RequestInfoList(std::shared_ptr<WorkList> cache, int type, int reqNum, int lastId,
                       std::function<void()> onComplete, std::function<void()> onFailed = {});
  void InitScrollView(engine::LoopListView* list, const WorkList& cache, int type);
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int index);
  void OnDrag();
  void OnEndDrag();
  void UpdateLoadingTip(engine::LoopListViewItem* row);
  void OnDataSourceLoadMoreFinished();

  LoadingTipStatus loadingTipStatus() const { return mLoadingTipStatus; }
  const WorkList& cachedWorks(bool works) const { return works ? *cachedWorkInfoList : *cachedHomeworkInfoList; }
  bool hasNext(bool works) const { return works ? hasNextData : hasNextHomeworkData; }
  engine::LoopListView* listView(bool works) const { return works ? workListView.get() : homeworkListView.get(); }
  engine::Toggle* toggle(bool works) const { return works ? myWork.get() : myHomework.get(); }
  // The index of the tip row (the rows of works, the add slot counted).
  int TipIndex(bool works) const;

 private:
  // The rows of the tab: max(1, works rows + the tip row when more may come).
  int Rows(bool works) const;
  bool ShownIsWorks() const { return myWork && myWork->isOn(); }
  void LoadMoreEnded();
  void TabChanged(bool works, bool on);

  engine::Ref<engine::LoopListView> workListView, homeworkListView;
  engine::Ref<engine::Toggle> myWork, myHomework;
  engine::Ref<engine::Text> myWorkText, myHomeworkText;
  bool hasNextData = true, hasNextHomeworkData = true;
  std::shared_ptr<WorkList> cachedWorkInfoList = std::make_shared<WorkList>();
  std::shared_ptr<WorkList> cachedHomeworkInfoList = std::make_shared<WorkList>();
  LoadingTipStatus mLoadingTipStatus = LoadingTipStatus::None;
  bool addEvent = false;
};

}  // namespace Client::Works
