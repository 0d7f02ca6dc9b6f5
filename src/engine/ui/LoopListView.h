#pragma once
// A recycling list: a scroll view (the ScrollRect on the same object) whose
// content holds only the cells in sight, plus one beyond each edge. Cells come
// from an item provider, a function from (list, index) to a cell that it takes
// with NewListViewItem(template name); a cell scrolled out of sight is recycled
// for the next request of its template. Cells may differ in size: a cell's
// length along the list is its own rectangle's after a layout pass; an index
// not yet shown counts as the first template's length until it is.
//
// Positions: the list runs from the content's start edge (top, or left), each
// cell followed by its padding. When a cell before the one at the view's start
// turns out longer or shorter than counted, the content moves by the
// difference, so what is in sight stays where it is.
//
// Page mode (item snapping): once the scroll speed along the list falls below
// the snap speed threshold and no drag is on, the list picks the cell nearest
// to the view's snap point as its target and glides there (a smooth damp whose
// smoothing rate is its time in seconds). Hooks: nearest-changed, snap target
// changed, snap finished, begin-drag, drag, end-drag.
//
// Every step runs after the frame's late updates, so the scroll view has moved
// the content for the frame before the list places its cells.

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ListItemPool.h"

namespace engine {

class LoopListView;
class ScrollRect;

enum class ListItemArrangeType { TopToBottom = 0, LeftToRight = 1 };
enum class ItemCornerEnum { LeftBottom = 0, LeftTop = 1, RightTop = 2, RightBottom = 3 };

class LoopListViewItem : public ListItem {
 public:
  LoopListView* ParentListView() const { return parent_.get(); }
  // Space after the cell along the list.
  float Padding() const { return m_Padding; }
  void set_Padding(float p) { m_Padding = p; }
  // Signed distance along the list's axis from the view's snap point to the
  // cell's snap point, in the view's units (positive: right of it, or above it).
  float DistanceWithViewPortSnapCenter() const { return distanceWithSnapCenter_; }

  float m_Padding = 0;

 private:
  friend class LoopListView;
  Ref<LoopListView> parent_;
  float distanceWithSnapCenter_ = 0;
};

struct LoopListViewInitParam {
  // Snapping starts once the speed along the list is below this (pixels a second).
  float mSnapVecThreshold = 145;
  // Smoothing time of the glide to the snap target, in seconds.
  float mSmoothDumpRate = 0.3f;
  // The glide ends within this many pixels of its target.
  float mSnapFinishThreshold = 0.1f;
  static LoopListViewInitParam CopyDefaultInitParam() { return {}; }
};

class LoopListView : public SceneBehaviour,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  using ItemProvider = std::function<LoopListViewItem*(LoopListView&, int index)>;
  using ItemHook = std::function<void(LoopListView&, LoopListViewItem*)>;

  // Takes the content's children as templates and shows the first cells.
  // A second call is refused (logged); use SetListItemCount or ResetListView.
  void InitListView(int itemTotalCount, ItemProvider onGetItemByIndex,
                    const LoopListViewInitParam* initParam = nullptr);
  bool ListViewInited() const { return inited_; }
  // A cell of the named template, for the item provider; null (logged) for an unknown name.
  LoopListViewItem* NewListViewItem(const std::string& itemPrefabName);

  int ItemTotalCount() const { return static_cast<int>(lengths_.size()); }
  // A new item count. With resetPos the list goes back to its start; otherwise it
  // keeps its place (pulled back inside the new end). Shown cells past the new
  // end are recycled; the others stay as they are.
  void SetListItemCount(int itemCount, bool resetPos = true);
  // Asks the provider again for every shown cell.
  void RefreshAllShownItem();
  void RefreshItemByItemIndex(int itemIndex);
  // Recycles every shown cell and shows them anew, optionally from the start.
  void ResetListView(bool resetPos = true);
  // Puts the cell of the index `offset` pixels after the view's start edge.
  // An index outside the list is clamped (logged); the content stays inside its bounds.
  void MovePanelToItemIndex(int itemIndex, float offset = 0);

  int ShownItemCount() const { return static_cast<int>(shown_.size()); }
  // The i-th shown cell in list order, or null.
  LoopListViewItem* GetShownItemByIndex(int i) const;
  LoopListViewItem* GetShownItemByItemIndex(int itemIndex) const;
  // A corner of the cell in the viewport's local space.
  Vec3 GetItemCornerPosInViewPort(const LoopListViewItem& item, ItemCornerEnum corner) const;
  // The viewport's own height (0 without a scroll view).
  float ViewPortHeight() const;
  // The cell of the index changed its size: it is measured again and the
  // shown cells are laid out anew at once, keeping the scroll position. Nothing
  // for an index that is not shown.
  void OnItemSizeChanged(int itemIndex);

  // Page mode.
  bool ItemSnapEnable() const { return m_ItemSnapEnable; }
  void set_ItemSnapEnable(bool v) { m_ItemSnapEnable = v; }
  int CurSnapNearItemIndex() const { return curSnapNearIndex_; }
  int CurSnapTargetItemIndex() const { return snapTargetIndex_; }
  // Glides to the index (clamped) from the next frame on.
  void SetSnapTargetItemIndex(int itemIndex);
  // Forgets the snap target and the glide (snapping picks anew once slow).
  void ClearSnapData();
  // Recomputes every shown cell's distance to the snap point and the nearest index.
  void UpdateAllShownItemSnapData();

  ListItemArrangeType ArrangeType() const { return m_ArrangeType; }
  void set_ArrangeType(ListItemArrangeType t) { m_ArrangeType = t; }
  bool IsVertList() const { return m_ArrangeType == ListItemArrangeType::TopToBottom; }
  ScrollRect* scrollRect() const;
  RectTransform* content() const;
  RectTransform* viewPort() const;
  const LoopListViewInitParam& initParam() const { return param_; }
  // Free cells kept for reuse.
  size_t recycledItemCount() const { return pool_.freeCount(); }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnEnabled() override;
  void OnDisabled() override;

  // One placement step (the list runs it every frame after the late updates).
  void UpdateListView();

  ListItemArrangeType m_ArrangeType = ListItemArrangeType::TopToBottom;
  bool m_ItemSnapEnable = false;
  // Snap points as fractions of the view and of a cell (0.5, 0.5: the centres).
  Vec2 m_ViewPortSnapPivot{0.5f, 0.5f};
  Vec2 m_ItemSnapPivot{0.5f, 0.5f};

  std::function<void()> mOnBeginDragAction, mOnDragingAction, mOnEndDragAction;
  ItemHook mOnSnapNearestChanged, mOnSnapTargetChanged, mOnSnapItemFinished;

 private:
  // Scroll distance: how far the view's start edge is past the content's start edge.
  float ScrollPos() const;
  void SetScrollPos(float pos, bool keepDrag);
  float ViewLength() const;
  float ItemStart(int index) const;
  float ItemLength(int index) const { return lengths_[index]; }
  float MaxScrollPos() const;
  void RebuildOffsets() const;
  void UpdateContentSize();
  bool PlaceOnce();
  void ShowItem(int index);
  void Recycle(size_t shownSlot);
  void RecycleAll();
  float MeasureLength(LoopListViewItem& item) const;
  void PlaceItem(LoopListViewItem& item, int index) const;
  void UpdateSnap();
  float SnapDistance(int index) const;

  ItemProvider provider_;
  LoopListViewInitParam param_;
  ListItemPool pool_;
  bool inited_ = false;
  std::vector<Ref<LoopListViewItem>> shown_;  // in index order
  std::vector<float> lengths_;                // cell length + padding, per index
  std::vector<float> pads_;                   // the padding part of it, once shown
  std::vector<Ref<LoopListViewItem>> taken_;  // cells handed out during one provider call
  mutable std::vector<float> offsets_;        // start of each index, offsets_[n] = total
  mutable bool offsetsDirty_ = true;
  float defaultLength_ = 100;
  std::unordered_set<int> failed_;  // indices whose provider failed since the last refresh
  int anchorIndex_ = -1;            // a cell to keep still while the cells before it are measured
  bool holdAtEnd_ = false;          // the list was pulled back to its end: it stays there
  int curSnapNearIndex_ = -1;
  int snapTargetIndex_ = -1;
  float snapVelocity_ = 0;
  bool gliding_ = false;
  bool dragging_ = false;
  int hookId_ = 0;
};

}  // namespace engine
