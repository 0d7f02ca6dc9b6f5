#pragma once
// A recycling grid of a fixed number of columns whose cells keep their own
// heights (a "waterfall"): cells are laid out in index order, each at the foot
// of the shortest column (the leftmost of equal ones), and only the cells in
// sight exist. Like LoopListView it sits on a ScrollRect's object, takes the
// content's children as its templates and asks an item provider for cells.
//
// A cell's place depends on the heights of all cells before it, so the grid
// lays cells out as the view first reaches them and keeps each cell's column,
// top and height; scrolling back and forth and recycling reuse those places.
// A cell's width is its column's; its height is its own after a layout pass
// at that width. When a shown cell's height changes, the cells after it are
// laid out again.

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/ListItemPool.h"

namespace engine {

class ScrollRect;
class StaggeredGridView;

class StaggeredGridViewItem : public ListItem {
 public:
  StaggeredGridView* ParentGridView() const { return parent_.get(); }
  int Column() const { return column_; }

 private:
  friend class StaggeredGridView;
  Ref<StaggeredGridView> parent_;
  int column_ = -1;
};

struct GridViewLayoutParam {
  int mColumnCount = 2;
  float mColumnSpacing = 0;
  float mRowSpacing = 0;  // between a cell and the next one in its column
  // A fixed cell width; 0: the content's width shared out among the columns.
  float mItemWidth = 0;
  float mPaddingLeft = 0, mPaddingRight = 0, mPaddingTop = 0, mPaddingBottom = 0;
};

class StaggeredGridView : public SceneBehaviour {
 public:
  using ItemProvider = std::function<StaggeredGridViewItem*(StaggeredGridView&, int index)>;

  // A second call is refused (logged). A column count below 1 is taken as 1.
  void InitListView(int itemTotalCount, const GridViewLayoutParam& layout, ItemProvider onGetItemByIndex);
  bool ListViewInited() const { return inited_; }
  // A cell of the named template, for the item provider; null (logged) for an unknown name.
  StaggeredGridViewItem* NewListViewItem(const std::string& itemPrefabName);

  int ItemTotalCount() const { return count_; }
  void SetListItemCount(int itemCount, bool resetPos = true);
  void RefreshAllShownItem();
  void ResetListView(bool resetPos = true);
  // Scrolls so that the cell's top is `offset` pixels below the view's top (clamped to the content).
  void MovePanelToItemIndex(int itemIndex, float offset = 0);

  int ShownItemCount() const { return static_cast<int>(shown_.size()); }
  StaggeredGridViewItem* GetShownItemByIndex(int i) const;
  StaggeredGridViewItem* GetShownItemByItemIndex(int itemIndex) const;
  const GridViewLayoutParam& layoutParam() const { return layout_; }
  // Cells laid out so far (their places are known).
  int LaidOutCount() const { return static_cast<int>(placed_.size()); }
  ScrollRect* scrollRect() const;
  RectTransform* content() const;

  void OnEnabled() override;
  void OnDisabled() override;
  // One placement step (run every frame after the late updates).
  void UpdateListView();

 private:
  struct Place {
    int column = 0;
    float top = 0;     // below the content's top padding
    float height = 0;  // the cell's own height
  };
  float ScrollPos() const;
  float ViewLength() const;
  void SetScrollPos(float pos);
  float ColumnWidth() const;
  float ContentHeight() const;
  void UpdateContentSize();
  void Relayout();
  void LayOutNext();
  StaggeredGridViewItem* MakeItem(int index);
  void Recycle(size_t slot);
  void RecycleAll();
  void PlaceItem(StaggeredGridViewItem& item) const;
  bool PlaceOnce();

  ItemProvider provider_;
  GridViewLayoutParam layout_;
  ListItemPool pool_;
  bool inited_ = false;
  int count_ = 0;
  float defaultHeight_ = 100;
  std::vector<Place> placed_;
  std::vector<float> bottoms_;             // each column's foot after the laid-out cells
  std::vector<std::vector<int>> columns_;  // indices per column, top to bottom
  std::vector<Ref<StaggeredGridViewItem>> shown_;
  std::vector<Ref<StaggeredGridViewItem>> taken_;
  std::unordered_set<int> failed_;
  int hookId_ = 0;
};

}  // namespace engine
