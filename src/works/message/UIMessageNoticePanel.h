#pragma once
// The message box: the praise other children gave the child's works (one
// tab) and the teachers' reviews (the other), each listed as this page's new
// messages, a divider row, then this page's older messages, page after page
// when the child pulls the list 100 units past its end and lets go. Each tab
// switched on asks for the new-message counts of the two badges.
//
// A load appends to the list of the tab it was started for, so a tab switch
// during a pull completes both loads into their own lists. A failed older
// page ends the load without its completion; after a pull the tip row then
// stays at "Loading ..." and further pulls wait until a later load of either
// tab completes.

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"
#include "works/LoadingTipStatus.h"

namespace Client::Works {

enum class NOTICEPANELTYPE : int { RECIVEW = 0, GIVEGOOD = 1 };

class UIMessageNoticePanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIMessageNoticePanel";
  static constexpr const char* kTipRow = "ItemMoreLoad";
  static constexpr const char* kPraiseRow = "ItemGiveGood";
  static constexpr const char* kReviewRow = "ItemReview";
  static constexpr const char* kDividerRow = "ItemDivider";
  static constexpr const char* kNoPraiseText = "还没有人点赞哦！快去创作作品吧！";
  static constexpr const char* kNoReviewText = "还没有老师点评哦！快去创作作品吧！";

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void OnDestroyed() override;

  void OnGoodToggleChanged(bool isSelect);
  void OnRecivewToggleChanged(bool isSelect);
  void RequestLoadMoreDataList(std::function<void()> onComplete, int32_t praiseId);
  void ReqGetPraiseList(int32_t page, std::function<void()> onComplete, int32_t praiseId);
  void ReqGetCommentMsgList(int32_t page, std::function<void()> onComplete);
  void REQGetNewMsgNum();
  void InitLoopView();
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& listView, int index);
  void UpdateLoadingTip(engine::LoopListViewItem* row);
  void OnBeginDrag() {}
  void OnDraging();
  void OnEndDrag();
  void OnDataSourceLoadMoreFinished();

  // The entries of the tab shown.
  int mTotalItemCount() const;
  LoadingTipStatus loadingTipStatus() const { return mLoadingTipStatus; }
  NOTICEPANELTYPE currentTab() const { return mCurrenNoticePanelType; }
  const RecordList<PraiseListData>& praiseRows() const { return *mPraiseListDatas; }
  const RecordList<CommentMsgListData>& reviewRows() const { return *mCommentMsgListDatas; }
  engine::LoopListView* listView() const { return mLoopListView.get(); }
  int newPage() const { return mNewCurrenPage; }
  int oldPage() const { return mOldCurrenPage; }

  static bool IsDivider(const PraiseListData& row) { return row.StudentId == -1; }
  static bool IsDivider(const CommentMsgListData& row) { return row.workId == -1; }

 private:
  // Shows the tab, emptied, and asks for its first page again.
  void SwitchTab(NOTICEPANELTYPE tab);
  void LoadFirstPage();
  void LoadMore(int32_t praiseId);
  // After the older page of a load: the rows, the empty-list text and the completion.
  void OlderPageArrived(NOTICEPANELTYPE tab, bool ok, bool hasData, const std::function<void()>& onComplete);
  // A load that ended without its completion lets the next pull ask again.
  void ShowEmptyText(NOTICEPANELTYPE tab);

  engine::Ref<engine::Transform> parent;
  engine::Ref<UIButtonExtension> mCloseBtn;
  engine::Ref<engine::Toggle> mGoodToggle;
  engine::Ref<engine::Toggle> mRecivewToggle;
  engine::Ref<engine::LoopListView> mLoopListView;
  engine::Ref<engine::Text> mNumTxt1, mNumTxt2;
  engine::Ref<engine::SceneObject> mNumTxt1GO, mNumTxt2GO;
  engine::Ref<engine::SceneObject> mbg;
  engine::Ref<engine::Text> mbgText;
  std::shared_ptr<RecordList<PraiseListData>> mPraiseListDatas;
  std::shared_ptr<RecordList<CommentMsgListData>> mCommentMsgListDatas;
  NOTICEPANELTYPE mCurrenNoticePanelType = NOTICEPANELTYPE::GIVEGOOD;
  LoadingTipStatus mLoadingTipStatus = LoadingTipStatus::None;
  float mLoadingTipItemHeight = 100;
  int mNewCurrenPage = 1;
  int mOldCurrenPage = 1;
};

}  // namespace Client::Works
