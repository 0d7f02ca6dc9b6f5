#include "works/message/UIMessageNoticePanel.h"

#include "net/messages/CatalogueSupport.h"
#include "net/NLoader.h"
#include "works/community/ControlLookup.h"
#include "works/message/UIGiveGoodItem.h"
#include "works/message/UIMessageMoreLoadItem.h"
#include "works/message/UIReviewItem.h"

namespace Client::Works {

namespace {

// Sends the request; done runs with the answer (null unless usable) on success and failure alike.
template <class Req, class Rsp, class... Args>
void SendEither(std::function<void(Rsp*)> done, Args... args) {
  auto request = std::make_shared<Req>(args...);
  request->SetCallBack([done = std::move(done)](Framework::NHSender& sent) {
    // A failed request is reported as null instead of being swallowed, because the load goes on to
    // the older page even when the new page fails.
    Rsp* answer = catalogue::Usable(sent) ? sent.GetReceiver<Rsp>() : nullptr;
    if (done) done(answer);
  });
  Framework::NLoader::Send(request);
}

// A row without a RectTransform is left alone. Height 0 is used to fold the tip row away.
void SetRowHeight(engine::LoopListViewItem* row, float height) {
  if (auto* rect = row->sceneObject().GetComponent<engine::RectTransform>())
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

}  // namespace

void UIMessageNoticePanel::Init() {
  WWindow::Init();
  // Both lists must exist before the toggle is set further down, since SwitchTab clears them
  // without a null test.
  if (!mPraiseListDatas) mPraiseListDatas = std::make_shared<RecordList<PraiseListData>>();
  if (!mCommentMsgListDatas) mCommentMsgListDatas = std::make_shared<RecordList<CommentMsgListData>>();
  parent = cachedTransform()->Find("Animation");
  engine::Transform* root = parent.get();
  mCloseBtn = FindUnder<UIButtonExtension>(root, "bg/closeBtn");
  mGoodToggle = FindUnder<engine::Toggle>(root, "bg/group/Toggle1");
  mRecivewToggle = FindUnder<engine::Toggle>(root, "bg/group/Toggle2");
  mLoopListView = FindUnder<engine::LoopListView>(root, "ScrollView");
  mNumTxt1GO = FindObjectUnder(root, "bg/group/numImg1");
  mNumTxt1 = FindUnder<engine::Text>(root, "bg/group/numImg1/NumText");
  mNumTxt2GO = FindObjectUnder(root, "bg/group/numImg2");
  mNumTxt2 = FindUnder<engine::Text>(root, "bg/group/numImg2/NumText");
  mbg = FindObjectUnder(root, "bg/NumBg");
  mbgText = FindUnder<engine::Text>(root, "bg/NumText");

  engine::Ref<UIMessageNoticePanel> self(this);
  if (mCloseBtn) {
    // Earlier listeners are dropped, so a repeated Init does not make one tap go back twice.
    mCloseBtn->onClick().RemoveAllListeners();
    mCloseBtn->onClick().AddListener([self] {
      if (self) self->ToBack();
    });
  }
  if (mGoodToggle)
    mGoodToggle->onValueChanged().AddListener([self](bool on) {
      if (self) self->OnGoodToggleChanged(on);
    }, this);
  if (mRecivewToggle)
    mRecivewToggle->onValueChanged().AddListener([self](bool on) {
      if (self) self->OnRecivewToggleChanged(on);
    }, this);
  // The badges stay hidden until REQGetNewMsgNum brings a number above 0.
  if (mNumTxt1GO) mNumTxt1GO->SetActive(false);
  if (mNumTxt2GO) mNumTxt2GO->SetActive(false);
  // The listeners are already attached here, so a change raised by this call reaches
  // OnGoodToggleChanged and loads the praise tab.
  if (mGoodToggle) mGoodToggle->set_isOn(true);
}

void UIMessageNoticePanel::OnDestroyed() { WWindow::OnDestroyed(); }

void UIMessageNoticePanel::Show() {
  WWindow::Show();
  // Whether there is anything to show is unknown until the load ends, so the empty notice is
  // hidden until ShowEmptyText decides.
  if (mbg) mbg->SetActive(false);
  if (mbgText) mbgText->sceneObject().SetActive(false);
  // Both lists are cleared though only the current tab is loaded now; the other one loads when its
  // toggle is selected.
  mPraiseListDatas->clear();
  mCommentMsgListDatas->clear();
  LoadFirstPage();
}

void UIMessageNoticePanel::LoadFirstPage() {
  // The counters belong to whichever tab is current. Without the reset, a tab opened after three
  // loaded pages of the other would start at page 4.
  mNewCurrenPage = mOldCurrenPage = 1;
  LoadMore(0);
}

void UIMessageNoticePanel::LoadMore(int32_t praiseId) {
  engine::Ref<UIMessageNoticePanel> self(this);
  RequestLoadMoreDataList(
      [self] {
        if (self) self->OnDataSourceLoadMoreFinished();
      },
      praiseId);
}

void UIMessageNoticePanel::SwitchTab(NOTICEPANELTYPE tab) {
  REQGetNewMsgNum();
  // The view is emptied while the old tab is still current, because the cell callback picks its
  // row list by mCurrenNoticePanelType.
  if (mLoopListView && mLoopListView->ListViewInited()) mLoopListView->SetListItemCount(0, true);
  mCurrenNoticePanelType = tab;
  // Loading starts again at page 1, so rows kept from an earlier visit would appear twice.
  if (tab == NOTICEPANELTYPE::GIVEGOOD) mPraiseListDatas->clear();
  else mCommentMsgListDatas->clear();
  LoadFirstPage();
}

void UIMessageNoticePanel::OnGoodToggleChanged(bool isSelect) {
  if (isSelect) SwitchTab(NOTICEPANELTYPE::GIVEGOOD);
}

void UIMessageNoticePanel::OnRecivewToggleChanged(bool isSelect) {
  if (isSelect) SwitchTab(NOTICEPANELTYPE::RECIVEW);
}

// Counts the entries of the current tab, dividers included but not the tip row, which exists only
// in the view.
int UIMessageNoticePanel::mTotalItemCount() const {
  return static_cast<int>(mCurrenNoticePanelType == NOTICEPANELTYPE::GIVEGOOD ? mPraiseListDatas->size()
                                                                             : mCommentMsgListDatas->size());
}

// Runs the two requests one after the other, since rows are appended as answers arrive: only this
// order puts new rows, divider and older rows in sequence. A first load with 3 new and 10 older
// messages gives 14 entries, with the divider at index 3.
void UIMessageNoticePanel::RequestLoadMoreDataList(std::function<void()> onComplete, int32_t praiseId) {
  engine::Ref<UIMessageNoticePanel> self(this);
  if (mCurrenNoticePanelType == NOTICEPANELTYPE::GIVEGOOD) {
    // The list is captured with the request, so the answer goes to the tab it was asked for even
    // if the other one has been selected since.
    auto rows = mPraiseListDatas;
    SendEither<GetNewPraiseListReq, GetNewPraiseListGRsp>(
        [self, rows, onComplete, praiseId](GetNewPraiseListGRsp* rsp) {
          if (!self) return;
          if (rsp && rsp->data) {
            rows->insert(rows->end(), rsp->data->begin(), rsp->data->end());
            auto divider = std::make_shared<PraiseListData>();
            // The -1 marks an entry that is no message; OnGetItemByIndex gives such an entry the
            // divider row.
            divider->StudentId = -1;
            rows->push_back(divider);
            // The number moves on only after a page has arrived, so a failed page is asked for
            // again by the next load.
            ++self->mNewCurrenPage;
          }
          // This runs after a failed new page too. The page number is read now, not when the first
          // request was sent.
          self->ReqGetPraiseList(self->mOldCurrenPage, onComplete, praiseId);
        },
        mNewCurrenPage);
  } else {
    auto rows = mCommentMsgListDatas;
    SendEither<GetNewCommentMsgListReq, GetNewCommentMsgListRsp>(
        [self, rows, onComplete](GetNewCommentMsgListRsp* rsp) {
          if (!self) return;
          if (rsp && rsp->data) {
            rows->insert(rows->end(), rsp->data->begin(), rsp->data->end());
            auto divider = std::make_shared<CommentMsgListData>();
            // Comment entries carry the divider mark in workId, where praise entries use
            // StudentId.
            divider->workId = -1;
            rows->push_back(divider);
            ++self->mNewCurrenPage;
          }
          self->ReqGetCommentMsgList(self->mOldCurrenPage, onComplete);
        },
        mNewCurrenPage);
  }
}

void UIMessageNoticePanel::ReqGetPraiseList(int32_t page, std::function<void()> onComplete, int32_t praiseId) {
  engine::Ref<UIMessageNoticePanel> self(this);
  auto rows = mPraiseListDatas;
  SendEither<GetPraiseListReq, GetPraiseListGRsp>(
      [self, rows, onComplete](GetPraiseListGRsp* rsp) {
        if (!self) return;
        if (rsp && rsp->data) rows->insert(rows->end(), rsp->data->begin(), rsp->data->end());
        // The two flags differ: a usable answer without a list still completes the load, while a
        // null answer does not.
        self->OlderPageArrived(NOTICEPANELTYPE::GIVEGOOD, rsp != nullptr, rsp && rsp->data, onComplete);
      },
      page, praiseId);
}

// The comment counterpart of ReqGetPraiseList. It goes by page number alone, without the id of a
// last row.
void UIMessageNoticePanel::ReqGetCommentMsgList(int32_t page, std::function<void()> onComplete) {
  engine::Ref<UIMessageNoticePanel> self(this);
  auto rows = mCommentMsgListDatas;
  SendEither<GetCommentMsgListReq, GetCommentMsgListRsp>(
      [self, rows, onComplete](GetCommentMsgListRsp* rsp) {
        if (!self) return;
        if (rsp && rsp->data) rows->insert(rows->end(), rsp->data->begin(), rsp->data->end());
        self->OlderPageArrived(NOTICEPANELTYPE::RECIVEW, rsp != nullptr, rsp && rsp->data, onComplete);
      },
      page);
}

// The common end of a load for both tabs. The parameter tab is the one the request was made for,
// and it selects the list whose emptiness is tested.
void UIMessageNoticePanel::OlderPageArrived(NOTICEPANELTYPE tab, bool ok, bool hasData,
                                            const std::function<void()>& onComplete) {
  // A failed older page ends the load without its completion: after a pull
  // the tip row stays at "Loading ..." until a later load of either tab completes.
  if (!ok) return;
  if (hasData) {
    // The rows are already appended here, so the view is rebuilt with the full count before the
    // completion looks at it.
    InitLoopView();
    ++mOldCurrenPage;
  }
  ShowEmptyText(tab);
  if (onComplete) onComplete();
}

void UIMessageNoticePanel::ShowEmptyText(NOTICEPANELTYPE tab) {
  // Called after each usable older page, so the notice also disappears again once rows have come
  // in.
  const bool empty = tab == NOTICEPANELTYPE::GIVEGOOD ? mPraiseListDatas->empty() : mCommentMsgListDatas->empty();
  if (mbg) mbg->SetActive(empty);
  if (mbgText) {
    mbgText->sceneObject().SetActive(empty);
    if (empty) mbgText->set_text(tab == NOTICEPANELTYPE::GIVEGOOD ? kNoPraiseText : kNoReviewText);
  }
}

void UIMessageNoticePanel::REQGetNewMsgNum() {
  engine::Ref<UIMessageNoticePanel> self(this);
  catalogue::Send<GetNewMsgNumReq>([self](GetNewMsgNumRsp& rsp) {
    // The answer may arrive after the window is gone, or without data; the badges then stay as
    // they are.
    if (!self || !rsp.data) return;
    auto badge = [](engine::SceneObject* go, engine::Text* text, int32_t n) {
      // At 0 or below the badge is hidden, so its old number can remain in the text.
      if (n > 0 && text) text->set_text(std::to_string(n));
      if (go) go->SetActive(n > 0);
    };
    badge(self->mNumTxt1GO.get(), self->mNumTxt1.get(), rsp.data->commentNum);
    badge(self->mNumTxt2GO.get(), self->mNumTxt2.get(), rsp.data->praiseNum);
  });
}

void UIMessageNoticePanel::InitLoopView() {
  engine::LoopListView* list = mLoopListView.get();
  if (!list) return;
  // One row more than there are entries: with 14 entries the view gets 15 rows, and index 14 is
  // the tip row.
  const int rows = mTotalItemCount() + 1;
  if (!list->ListViewInited()) {
    engine::Ref<UIMessageNoticePanel> self(this);
    // The drag handlers and the cell callback are set once, together with the first InitListView;
    // later calls only change the count.
    list->mOnBeginDragAction = [self] {
      if (self) self->OnBeginDrag();
    };
    list->mOnDragingAction = [self] {
      if (self) self->OnDraging();
    };
    list->mOnEndDragAction = [self] {
      if (self) self->OnEndDrag();
    };
    list->InitListView(rows, [self](engine::LoopListView& l, int index) -> engine::LoopListViewItem* {
      return self ? self->OnGetItemByIndex(l, index) : nullptr;
    });
    return;
  }
  // The count passes through 0, so the new rows are built from an empty view and not on top of
  // those shown before.
  list->SetListItemCount(0, true);
  list->SetListItemCount(rows, true);
  list->RefreshAllShownItem();
}

engine::LoopListViewItem* UIMessageNoticePanel::OnGetItemByIndex(engine::LoopListView& listView, int index) {
  const int count = mTotalItemCount();
  // An index equal to count is valid here, because it stands for the tip row.
  if (index < 0 || index > count) return nullptr;
  if (index == count) {
    engine::LoopListViewItem* row = listView.NewListViewItem(kTipRow);
    if (!row) return nullptr;
    // The component has to be on the row before UpdateLoadingTip, which looks it up and gives up
    // without it.
    WObject::Create<UIMessageMoreLoadItem>(&row->sceneObject());
    UpdateLoadingTip(row);
    return row;
  }
  const bool praise = mCurrenNoticePanelType == NOTICEPANELTYPE::GIVEGOOD;
  const bool divider = praise ? IsDivider(*(*mPraiseListDatas)[index]) : IsDivider(*(*mCommentMsgListDatas)[index]);
  // A divider has no content to fill, so the template row is returned as it is.
  if (divider) return listView.NewListViewItem(kDividerRow);
  engine::LoopListViewItem* row = listView.NewListViewItem(praise ? kPraiseRow : kReviewRow);
  if (!row) return nullptr;
  engine::SceneObject& obj = row->sceneObject();
  UIGiveGoodItem* praiseItem = obj.GetComponent<UIGiveGoodItem>();
  UIReviewItem* reviewItem = obj.GetComponent<UIReviewItem>();
  // The view hands out used rows again, so controls are looked up once per row object. The
  // template's padding is saved here, before the code below can set it to 0; read later, a row
  // once used in last place would have lost it.
  if (!row->IsInitHandlerCalled()) {
    row->set_IsInitHandlerCalled(true);
    if (praise) {
      if (!praiseItem) praiseItem = &obj.AddComponent<UIGiveGoodItem>();
      praiseItem->InitUI();
      praiseItem->rowPadding = row->Padding();
    } else {
      if (!reviewItem) reviewItem = &obj.AddComponent<UIReviewItem>();
      reviewItem->InitUI();
      reviewItem->rowPadding = row->Padding();
    }
  }
  const float padding = praise ? (praiseItem ? praiseItem->rowPadding : 0) : (reviewItem ? reviewItem->rowPadding : 0);
  // The last entry, index 13 of 14, gets no padding, as only the tip row follows. Other rows get
  // theirs back, since they may have been last before.
  row->set_Padding(index == count - 1 ? 0 : padding);
  if (praise && praiseItem) {
    praiseItem->SetConten((*mPraiseListDatas)[index], index);
  } else if (!praise && reviewItem) {
    reviewItem->SetConten((*mCommentMsgListDatas)[index]);
    reviewItem->OnExpandChanged();
  }
  return row;
}

// Makes the tip row match mLoadingTipStatus. It changes only the row it is given, so whoever
// changes the status has to call it or refresh the view.
void UIMessageNoticePanel::UpdateLoadingTip(engine::LoopListViewItem* row) {
  if (!row) return;
  auto* tip = row->sceneObject().GetComponent<UIMessageMoreLoadItem>();
  if (!tip) return;
  auto shown = [](const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
  };
  switch (mLoadingTipStatus) {
    case LoadingTipStatus::WaitLoad:
      shown(tip->mRoot, true);
      shown(tip->mArrow, false);
      shown(tip->mWaitingIcon, true);
      if (tip->mText) tip->mText->set_text("Loading ...");
      SetRowHeight(row, mLoadingTipItemHeight);
      break;
    // The pull is long enough, and letting go now starts a load.
    case LoadingTipStatus::WaitRelease:
      shown(tip->mRoot, true);
      if (tip->mText) tip->mText->set_text("Release to Load More");
      shown(tip->mArrow, true);
      shown(tip->mWaitingIcon, false);
      SetRowHeight(row, mLoadingTipItemHeight);
      break;
    case LoadingTipStatus::None:
      shown(tip->mRoot, false);
      // At height 0 the row takes no space but stays in the list, so OnDraging can still find it
      // by its index.
      SetRowHeight(row, 0);
      break;
    default:
      break;
  }
}

void UIMessageNoticePanel::OnDraging() {
  engine::LoopListView* list = mLoopListView.get();
  if (!list || list->ShownItemCount() == 0) return;
  // During a load the drag must not change the status, or the tip would lose its waiting state
  // before the answer comes.
  if (mLoadingTipStatus != LoadingTipStatus::None && mLoadingTipStatus != LoadingTipStatus::WaitRelease) return;
  const int count = mTotalItemCount();
  engine::LoopListViewItem* tip = list->GetShownItemByItemIndex(count);
  engine::LoopListViewItem* last = list->GetShownItemByItemIndex(count - 1);
  // The gap can be measured only while both the tip row and the last entry are on show.
  if (!tip || !last) return;
  const float y = list->GetItemCornerPosInViewPort(*last, engine::ItemCornerEnum::LeftBottom).y;
  const float h = list->viewPort() ? list->viewPort()->rect().height : 0;
  // The sum is the gap between the last entry's lower edge and the bottom of the viewport, with y
  // negative below the top: at height 600 and y -520 the gap is 80. Once it reaches the tip's
  // height, the pull counts.
  if (y + h >= mLoadingTipItemHeight) {
    if (mLoadingTipStatus == LoadingTipStatus::None) mLoadingTipStatus = LoadingTipStatus::WaitRelease;
  } else if (mLoadingTipStatus == LoadingTipStatus::WaitRelease) {
    // Dragging back before letting go cancels the load.
    mLoadingTipStatus = LoadingTipStatus::None;
  }
  UpdateLoadingTip(tip);
}

void UIMessageNoticePanel::OnEndDrag() {
  engine::LoopListView* list = mLoopListView.get();
  if (!list || list->ShownItemCount() == 0) return;
  if (mLoadingTipStatus != LoadingTipStatus::None && mLoadingTipStatus != LoadingTipStatus::WaitRelease) return;
  const int count = mTotalItemCount();
  engine::LoopListViewItem* tip = list->GetShownItemByItemIndex(count);
  if (!tip) return;
  // The tip row's size changed: the list measures it again.
  list->UpdateListView();
  if (mLoadingTipStatus != LoadingTipStatus::WaitRelease) return;
  // The status changes before the request goes out, so the test above turns away another drag
  // while this load is running.
  mLoadingTipStatus = LoadingTipStatus::WaitLoad;
  UpdateLoadingTip(tip);
  int32_t praiseId = 0;
  // The praise request also carries the PraiseId of the last entry. The comment tab and an empty
  // list send 0, as a first load does.
  if (mCurrenNoticePanelType == NOTICEPANELTYPE::GIVEGOOD && count > 0) praiseId = (*mPraiseListDatas)[count - 1]->PraiseId;
  LoadMore(praiseId);
}

void UIMessageNoticePanel::OnDataSourceLoadMoreFinished() {
  engine::LoopListView* list = mLoopListView.get();
  // First loads and tab switches arrive here with the status None and stop, as InitLoopView has
  // already shown their rows.
  if (!list || list->ShownItemCount() == 0 || mLoadingTipStatus != LoadingTipStatus::WaitLoad) return;
  // The status is reset before the refresh, so that a tip row drawn again by it is folded away.
  mLoadingTipStatus = LoadingTipStatus::None;
  // The count takes in the rows just appended, and again one more for the tip row.
  list->SetListItemCount(mTotalItemCount() + 1, false);
  list->RefreshAllShownItem();
}

}  // namespace Client::Works
