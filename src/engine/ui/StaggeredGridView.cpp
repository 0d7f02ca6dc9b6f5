/*
 * Shows a long list in columns of uneven cells while keeping only the cells in sight alive. Cells
 * are laid out in index order, each into the shortest column, and their places stay in placed_
 * after the cells return to the pool. Every late update runs UpdateListView, which extends the
 * layout to the view's foot, recycles and makes cells, and lays out again if a height changed.
 * InitListView must come first, and the provider it receives obtains cells through
 * NewListViewItem. Offsets in placed_ run downward and leave out the top padding.
 */
#include "engine/ui/StaggeredGridView.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
// Bounds the work of one update when cell heights keep changing; the next frame carries on.
constexpr int kMaxPlacementPasses = 8;
const char* const kTag = "StaggeredGridView: ";
}  // namespace

ScrollRect* StaggeredGridView::scrollRect() const { return GetComponent<ScrollRect>(); }

RectTransform* StaggeredGridView::content() const {
  ScrollRect* s = scrollRect();
  return s ? s->content() : nullptr;
}

void StaggeredGridView::InitListView(int itemTotalCount, const GridViewLayoutParam& layout,
                                     ItemProvider onGetItemByIndex) {
  if (inited_) {
    Log::Error(std::string(kTag) + "InitListView called twice on " + name());
    return;
  }
  RectTransform* c = content();
  if (!c) {
    Log::Error(std::string(kTag) + name() + " has no scroll view with a content");
    return;
  }
  layout_ = layout;
  // At least one column is required: the width is divided by the count and the shortest column is
  // looked up without an empty check.
  if (layout_.mColumnCount < 1) {
    Log::Warning(std::string(kTag) + "column count " + std::to_string(layout_.mColumnCount) + " taken as 1");
    layout_.mColumnCount = 1;
  }
  provider_ = std::move(onGetItemByIndex);
  pool_.CollectTemplates(*c);
  if (RectTransform* t = pool_.TemplateRect(pool_.firstTemplateName())) defaultHeight_ = t->rect().height;
  // This height stands in for cells not yet measured, so it is kept above zero even without a
  // usable template.
  defaultHeight_ = std::max(defaultHeight_, 1.0f);
  const Vec2 amin = c->anchorMin(), amax = c->anchorMax(), pivot = c->pivot(), pos = c->anchoredPosition();
  // Pinning the content's top edge makes height changes grow it downward, so cells already in view
  // stay where they are.
  c->SetAll({amin.x, 1}, {amax.x, 1}, {pivot.x, 1}, {pos.x, 0}, c->sizeDelta());
  // Set before the count, because SetListItemCount refuses to run on an uninitialised grid.
  inited_ = true;
  SetListItemCount(itemTotalCount, true);
}

StaggeredGridViewItem* StaggeredGridView::NewListViewItem(const std::string& itemPrefabName) {
  if (!inited_) {
    Log::Error(std::string(kTag) + "NewListViewItem before InitListView on " + name());
    return nullptr;
  }
  StaggeredGridViewItem* item = pool_.Take<StaggeredGridViewItem>(itemPrefabName);
  if (!item) return nullptr;
  item->parent_ = Ref<StaggeredGridView>(this);
  if (RectTransform* rt = item->CachedRectTransform()) {
    // Cells hang from the content's top-left corner at their column's width.
    const Vec2 size = rt->rect().size();
    rt->SetAll({0, 1}, {0, 1}, {0, 1}, rt->anchoredPosition(), {ColumnWidth(), size.y});
  }
  // Remembered so that MakeItem can return to the pool whatever the provider took but did not hand
  // back.
  taken_.emplace_back(item);
  return item;
}

// ---- geometry ------------------------------------------------------------

float StaggeredGridView::ScrollPos() const {
  RectTransform* c = content();
  ScrollRect* s = scrollRect();
  if (!c || !s) return 0;
  Vec3 corners[4];
  s->viewRect().GetWorldCorners(corners);
  // The distance from the content's top to the view's top, in content units: 0 at the start,
  // growing as the content moves up.
  return c->rect().yMax() - c->InverseTransformPoint(corners[1]).y;
}

float StaggeredGridView::ViewLength() const {
  RectTransform* c = content();
  ScrollRect* s = scrollRect();
  if (!c || !s) return 0;
  Vec3 corners[4];
  s->viewRect().GetWorldCorners(corners);
  // Measured in the content's space, so a scaled content is compared with cell sizes in the same
  // units.
  return std::fabs(c->InverseTransformPoint(corners[1]).y - c->InverseTransformPoint(corners[0]).y);
}

void StaggeredGridView::SetScrollPos(float pos) {
  RectTransform* c = content();
  if (!c) return;
  // Moves by the difference from the measured position, so the anchored position need not equal
  // the scroll offset.
  const float delta = pos - ScrollPos();
  if (delta != 0) c->set_anchoredPosition(c->anchoredPosition() + Vec2{0, delta});
}

float StaggeredGridView::ColumnWidth() const {
  // A fixed item width wins. Otherwise a width of 340 with side paddings of 10, spacing of 10 and
  // 3 columns leaves 300, or 100 each.
  if (layout_.mItemWidth > 0) return layout_.mItemWidth;
  RectTransform* c = content();
  if (!c) return 0;
  const int n = layout_.mColumnCount;
  const float inner = c->rect().width - layout_.mPaddingLeft - layout_.mPaddingRight - layout_.mColumnSpacing * (n - 1);
  return std::max(0.0f, inner / static_cast<float>(n));
}

float StaggeredGridView::ContentHeight() const {
  float used = 0;
  for (size_t c = 0; c < bottoms_.size(); ++c) {
    // A column's foot counts the spacing after its last cell; the content does not.
    const float foot = columns_[c].empty() ? 0 : bottoms_[c] - layout_.mRowSpacing;
    used = std::max(used, foot);
  }
  // Items not yet laid out are estimated by the average so far. With 2 columns, spacing 10 and
  // heights 100 and 50, the average is 85, so 4 more items add 4 * 85 / 2 = 170 to the tallest
  // foot of 100.
  const int left = count_ - LaidOutCount();
  if (left > 0) {
    float sum = 0;
    for (const Place& p : placed_) sum += p.height + layout_.mRowSpacing;
    const float avg = placed_.empty() ? defaultHeight_ + layout_.mRowSpacing : sum / static_cast<float>(placed_.size());
    used += static_cast<float>(left) * avg / static_cast<float>(layout_.mColumnCount);
  }
  return layout_.mPaddingTop + used + layout_.mPaddingBottom;
}

void StaggeredGridView::UpdateContentSize() {
  RectTransform* c = content();
  if (!c) return;
  const float h = ContentHeight();
  // The tolerance avoids resizing the content over rounding noise.
  if (std::fabs(c->rect().height - h) > 0.01f) c->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
}

// ---- laying out ----------------------------------------------------------

// The greedy placement of a cell depends on every cell before it: replaying it from the start is linear and exact.
void StaggeredGridView::Relayout() {
  bottoms_.assign(static_cast<size_t>(layout_.mColumnCount), 0.0f);
  columns_.assign(static_cast<size_t>(layout_.mColumnCount), {});
  for (size_t i = 0; i < placed_.size(); ++i) {
    Place& p = placed_[i];
    // Ties go to the leftmost column. With 2 columns, spacing 10 and heights 100, 50 and 30, the
    // third cell goes to column 1 at top 60, as the feet stand at 110 and 60.
    const int col = static_cast<int>(std::min_element(bottoms_.begin(), bottoms_.end()) - bottoms_.begin());
    p.column = col;
    p.top = bottoms_[col];
    bottoms_[col] += p.height + layout_.mRowSpacing;
    columns_[col].push_back(static_cast<int>(i));
  }
  for (auto& r : shown_)
    if (StaggeredGridViewItem* item = r.get()) item->column_ = placed_[item->itemIndex_].column;
}

// Asks the provider for a cell, checks it, fits it and inserts it into shown_. It does not place
// the cell; that needs an entry in placed_, which the caller has or adds.
StaggeredGridViewItem* StaggeredGridView::MakeItem(int index) {
  taken_.clear();
  StaggeredGridViewItem* item = nullptr;
  bool threw = false;
  try {
    item = provider_ ? provider_(*this, index) : nullptr;
  } catch (const std::exception& e) {
    threw = true;
    Log::Error(std::string(kTag) + "the item provider of " + name() + " failed for index " + std::to_string(index) +
               ": " + e.what());
  }
  // A cell from another grid, a dead one or one already bound to an index would corrupt shown_, so
  // it counts as no cell.
  if (item && (item->parent_.get() != this || !item->alive() || item->itemIndex_ >= 0)) {
    Log::Error(std::string(kTag) + "the item provider of " + name() + " gave a cell that is not a free cell of " +
               "this grid for index " + std::to_string(index));
    item = nullptr;
  }
  // Also runs after an exception, so cells taken before the failure are not lost.
  for (auto& r : taken_)
    if (StaggeredGridViewItem* t = r.get(); t && t != item && t->itemIndex_ < 0) pool_.Give(*t);
  taken_.clear();
  if (!item) {
    if (!threw) Log::Warning(std::string(kTag) + "the item provider of " + name() + " gave no cell for index " +
                             std::to_string(index));
    // Remembered so the provider is not asked again every frame; changing the count, refreshing or
    // resetting clears the set.
    failed_.insert(index);
    return nullptr;
  }
  item->itemIndex_ = index;
  if (RectTransform* rt = item->CachedRectTransform()) {
    // Width comes first and the rebuild second, since the height may depend on the width and
    // callers read it straight afterwards.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, ColumnWidth());
    LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
  }
  // Keeps shown_ sorted by item index.
  auto at = std::lower_bound(shown_.begin(), shown_.end(), index,
                             [](const Ref<StaggeredGridViewItem>& r, int i) { return r->itemIndex_ < i; });
  shown_.insert(at, Ref<StaggeredGridViewItem>(item));
  return item;
}

// Extends the layout by exactly one item. A failed cell still gets an entry, with height 0,
// because the position in placed_ is the item index.
void StaggeredGridView::LayOutNext() {
  const int index = LaidOutCount();
  StaggeredGridViewItem* item = MakeItem(index);
  float height = 0;
  if (item)
    if (RectTransform* rt = item->CachedRectTransform()) height = std::max(0.0f, rt->rect().height);
  const int col = static_cast<int>(std::min_element(bottoms_.begin(), bottoms_.end()) - bottoms_.begin());
  placed_.push_back({col, bottoms_[col], height});
  bottoms_[col] += height + layout_.mRowSpacing;
  columns_[col].push_back(index);
  if (item) item->column_ = col;
}

void StaggeredGridView::Recycle(size_t slot) {
  if (StaggeredGridViewItem* item = shown_[slot].get()) pool_.Give(*item);
  shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(slot));
}

void StaggeredGridView::RecycleAll() {
  while (!shown_.empty()) Recycle(shown_.size() - 1);
}

// Needs an entry in placed_ for the item. Content y points up, so tops become negative; with left
// padding 10, width 100 and spacing 10, column 1 starts at x = 120.
void StaggeredGridView::PlaceItem(StaggeredGridViewItem& item) const {
  RectTransform* rt = item.CachedRectTransform();
  if (!rt) return;
  const Place& p = placed_[item.itemIndex_];
  const Vec2 pos{layout_.mPaddingLeft + static_cast<float>(p.column) * (ColumnWidth() + layout_.mColumnSpacing),
                 -(layout_.mPaddingTop + p.top)};
  if (!(rt->anchoredPosition() == pos)) rt->set_anchoredPosition(pos);
  if (std::fabs(rt->rect().width - ColumnWidth()) > 0.01f)
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, ColumnWidth());
}

// The argument is a position among the live cells in index order, not an item index.
StaggeredGridViewItem* StaggeredGridView::GetShownItemByIndex(int i) const {
  if (i < 0 || i >= static_cast<int>(shown_.size())) return nullptr;
  return shown_[i].get();
}

StaggeredGridViewItem* StaggeredGridView::GetShownItemByItemIndex(int itemIndex) const {
  for (auto& r : shown_)
    if (r && r->itemIndex_ == itemIndex) return r.get();
  return nullptr;
}

// One pass of layout and recycling. Returns true if a measured height differed, since the shifted
// cells may change which ones are in sight.
bool StaggeredGridView::PlaceOnce() {
  // Dead references must go first: the steps below read itemIndex_ without a null check. Items
  // whose cells were switched off are made anew if in sight.
  std::erase_if(shown_, [](const Ref<StaggeredGridViewItem>& r) { return !r || !r->sceneObject().activeSelf(); });
  // Shifted into the coordinates of placed_: scroll 100, top padding 10 and view length 400 give
  // 90 to 490.
  const float lo = ScrollPos() - layout_.mPaddingTop, hi = lo + ViewLength();
  // Lay out until every column reaches past the view's foot.
  while (LaidOutCount() < count_ && *std::min_element(bottoms_.begin(), bottoms_.end()) < hi) LayOutNext();
  UpdateContentSize();

  std::vector<int> inSight;
  for (const auto& col : columns_) {
    // Cells in a column are stored top to bottom, so a binary search skips those ending at or
    // above the view's top, and the walk stops at the first one starting at or below its foot.
    auto it = std::lower_bound(col.begin(), col.end(), lo,
                               [this](int i, float y) { return placed_[i].top + placed_[i].height <= y; });
    for (; it != col.end() && placed_[*it].top < hi; ++it) inSight.push_back(*it);
  }
  // The columns were gathered one after another, but the binary search below needs indices in
  // order.
  std::sort(inSight.begin(), inSight.end());
  // Runs backwards because Recycle erases from shown_, and before new cells are made so the pool
  // can supply these again.
  for (size_t i = shown_.size(); i-- > 0;)
    if (!std::binary_search(inSight.begin(), inSight.end(), shown_[i]->itemIndex_)) Recycle(i);
  for (int index : inSight)
    if (!failed_.count(index) && !GetShownItemByItemIndex(index)) MakeItem(index);

  bool changed = false;
  for (auto& r : shown_) {
    StaggeredGridViewItem* item = r.get();
    RectTransform* rt = item ? item->CachedRectTransform() : nullptr;
    if (!rt) continue;
    Place& p = placed_[item->itemIndex_];
    // Live cells are measured on each pass, so one that grew after its creation pushes down those
    // below it.
    const float h = std::max(0.0f, rt->rect().height);
    if (std::fabs(h - p.height) > 0.01f) {
      p.height = h;
      changed = true;
    }
  }
  if (changed) {
    Relayout();
    UpdateContentSize();
  }
  for (auto& r : shown_)
    if (StaggeredGridViewItem* item = r.get()) {
      item->column_ = placed_[item->itemIndex_].column;
      PlaceItem(*item);
    }
  return changed;
}

void StaggeredGridView::UpdateListView() {
  // Repeats until the heights settle or the pass limit is reached.
  if (!inited_ || !content()) return;
  for (int pass = 0; pass < kMaxPlacementPasses && PlaceOnce(); ++pass) {
  }
}

// ---- counts, refresh, moves ----------------------------------------------

void StaggeredGridView::SetListItemCount(int itemCount, bool resetPos) {
  if (!inited_) {
    Log::Error(std::string(kTag) + "SetListItemCount before InitListView on " + name());
    return;
  }
  if (itemCount < 0) {
    Log::Warning(std::string(kTag) + "item count " + std::to_string(itemCount) + " taken as 0");
    itemCount = 0;
  }
  count_ = itemCount;
  // Cells beyond the new count leave before placed_ shrinks, since Relayout looks up the place of
  // every shown cell.
  for (size_t i = shown_.size(); i-- > 0;)
    if (!shown_[i] || shown_[i]->itemIndex_ >= itemCount) Recycle(i);
  // Known heights of the remaining items are kept, so only added items need laying out.
  if (LaidOutCount() > itemCount) placed_.resize(static_cast<size_t>(itemCount));
  Relayout();
  failed_.clear();
  UpdateContentSize();
  if (resetPos) {
    if (ScrollRect* s = scrollRect()) s->StopMovement();
    SetScrollPos(0);
  } else {
    // The position is kept unless the list became too short for it, in which case the view moves
    // to the new end.
    const float maxPos = std::max(0.0f, ContentHeight() - ViewLength());
    if (ScrollPos() > maxPos) SetScrollPos(maxPos);
  }
  UpdateListView();
}

// Returns all cells and asks the provider again for those in sight. Old heights stay in placed_
// until the new cells are measured.
void StaggeredGridView::RefreshAllShownItem() {
  if (!inited_) return;
  RecycleAll();
  failed_.clear();
  UpdateListView();
}

void StaggeredGridView::ResetListView(bool resetPos) {
  if (!inited_) return;
  RecycleAll();
  failed_.clear();
  if (resetPos) {
    if (ScrollRect* s = scrollRect()) s->StopMovement();
    SetScrollPos(0);
  }
  UpdateListView();
}

// Brings the item's top to offset units below the view's top, as far as the content's ends allow.
void StaggeredGridView::MovePanelToItemIndex(int itemIndex, float offset) {
  if (!inited_ || count_ == 0) return;
  if (itemIndex < 0 || itemIndex >= count_) {
    Log::Warning(std::string(kTag) + "index " + std::to_string(itemIndex) + " outside the " + std::to_string(count_) +
                 " items of " + name() + ", moved to the nearest end");
    itemIndex = std::clamp(itemIndex, 0, count_ - 1);
  }
  // The target's top depends on all items before it, so a far jump asks the provider for every
  // item not yet laid out up to it.
  while (LaidOutCount() <= itemIndex) {
    LayOutNext();
    // Cells laid out on the way only lend their heights.
    for (size_t i = shown_.size(); i-- > 0;)
      if (shown_[i] && shown_[i]->itemIndex_ == LaidOutCount() - 1) Recycle(i);
  }
  // Movement left over from a scroll would otherwise carry the content away from the target.
  if (ScrollRect* s = scrollRect()) s->StopMovement();
  UpdateContentSize();
  const float maxPos = std::max(0.0f, ContentHeight() - ViewLength());
  // With top padding 10, a cell top of 200 and offset 50 the position is 160; the clamp keeps it
  // within the content.
  SetScrollPos(std::clamp(layout_.mPaddingTop + placed_[itemIndex].top - offset, 0.0f, maxPos));
  UpdateListView();
}

// ---- frames --------------------------------------------------------------

void StaggeredGridView::OnEnabled() {
  // A non-zero id means a hook is already registered, so enabling twice does not add a second.
  if (hookId_) return;
  hookId_ = Engine::Get().AddStageHook(Stage::LateUpdate, [r = Ref<StaggeredGridView>(this)] {
    if (StaggeredGridView* self = r.get()) self->UpdateListView();
  });
}

void StaggeredGridView::OnDisabled() {
  // The engine may be gone before the grid is disabled; the id is cleared either way so a later
  // enable can register again.
  if (hookId_ && Engine::Exists()) Engine::Get().RemoveStageHook(hookId_);
  hookId_ = 0;
}

}  // namespace engine
