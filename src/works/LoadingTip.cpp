/*
 * Drives the pull-up tip row of a paged list through one status value that the caller owns and
 * passes by reference. TrackPull runs during the drag and moves the status between None and
 * WaitRelease, ReleasePull turns WaitRelease into WaitLoad and tells the caller to ask for a page,
 * and EndPageLoad returns it to None. While the status is WaitLoad the first two do nothing, so a
 * new pull cannot ask for another page before EndPageLoad has run.
 */
#include "works/LoadingTip.h"

#include "engine/ui/RectTransform.h"
#include "ui/DragItem.h"

namespace Client::Works {

namespace {

void SetRowHeight(engine::LoopListViewItem& row, float height) {
  if (auto* rect = row.sceneObject().GetComponent<engine::RectTransform>())
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void Shown(const engine::Ref<engine::SceneObject>& part, bool on) {
  if (part) part->SetActive(on);
}

// A row that already carries a DragItem keeps it, so Init runs once for the component added here
// and repeated updates do not stack components.
DragItem* TipOf(engine::LoopListViewItem& row) {
  DragItem* tip = row.sceneObject().GetComponent<DragItem>();
  if (!tip) {
    tip = &row.sceneObject().AddComponent<DragItem>();
    tip->Init();
  }
  return tip;
}

}  // namespace

void UpdateLoadingTipRow(engine::LoopListViewItem* row, LoadingTipStatus status, float height) {
  if (!row) return;
  DragItem* tip = TipOf(*row);
  switch (status) {
    case LoadingTipStatus::WaitLoad:
      Shown(tip->mRoot, true);
      Shown(tip->mArrow, false);
      Shown(tip->mWaitingIcon, true);
      if (tip->mText) tip->mText->set_text(kLoadingText);
      SetRowHeight(*row, height);
      break;
    case LoadingTipStatus::WaitRelease:
      Shown(tip->mRoot, true);
      if (tip->mText) tip->mText->set_text(kReleaseToLoadText);
      Shown(tip->mArrow, true);
      Shown(tip->mWaitingIcon, false);
      SetRowHeight(*row, height);
      break;
    case LoadingTipStatus::None:
      Shown(tip->mRoot, false);
      SetRowHeight(*row, 0);
      break;
    default:
      break;
  }
}

// With a view 600 tall and a row bottom 560 below the view's top edge, fromTop is -560 and the
// pull is 40. Subtracting yMax makes the result independent of the view's pivot.
float PulledAboveViewBottom(const engine::LoopListView& list, const engine::LoopListViewItem& row) {
  engine::RectTransform* view = list.viewPort();
  if (!view) return 0;
  // The corner in the view's own space, measured from the view's top edge, plus the view's height.
  const float fromTop = list.GetItemCornerPosInViewPort(row, engine::ItemCornerEnum::LeftBottom).y - view->rect().yMax();
  return list.ViewPortHeight() + fromTop;
}

// With a threshold of 100, a pull of 100 turns None into WaitRelease and a pull of 99 turns it
// back.
LoadingTipStatus StatusAfterPull(LoadingTipStatus status, float pulled, float threshold) {
  if (pulled >= threshold) return status == LoadingTipStatus::None ? LoadingTipStatus::WaitRelease : status;
  return status == LoadingTipStatus::WaitRelease ? LoadingTipStatus::None : status;
}

namespace {
bool Pullable(LoadingTipStatus status) {
  return status == LoadingTipStatus::None || status == LoadingTipStatus::WaitRelease;
}
}  // namespace

void TrackPull(engine::LoopListView& list, int tipIndex, LoadingTipStatus& status, float height) {
  if (!Pullable(status)) return;
  engine::LoopListViewItem* tip = list.GetShownItemByItemIndex(tipIndex);
  engine::LoopListViewItem* last = list.GetShownItemByItemIndex(tipIndex - 1);
  if (!tip || !last) return;
  const LoadingTipStatus next = StatusAfterPull(status, PulledAboveViewBottom(list, *last), height);
  // Drag events come often; the row is touched only when the threshold was crossed.
  if (next == status) return;
  status = next;
  UpdateLoadingTipRow(tip, status, height);
}

bool ReleasePull(engine::LoopListView& list, int tipIndex, LoadingTipStatus& status, float height) {
  if (!Pullable(status)) return false;
  engine::LoopListViewItem* tip = list.GetShownItemByItemIndex(tipIndex);
  if (!tip) return false;
  // Done before the status is tested, so a pull let go below the threshold is laid out too.
  list.OnItemSizeChanged(tipIndex);
  if (status != LoadingTipStatus::WaitRelease) return false;
  status = LoadingTipStatus::WaitLoad;
  UpdateLoadingTipRow(tip, status, height);
  return true;
}

void EndPageLoad(engine::LoopListView& list, int rows, LoadingTipStatus& status) {
  if (list.ShownItemCount() == 0 || status != LoadingTipStatus::WaitLoad) return;
  // Set before the list calls, so a row callback that reads the status during them finds None.
  status = LoadingTipStatus::None;
  list.SetListItemCount(rows, false);
  list.RefreshAllShownItem();
}

}  // namespace Client::Works
