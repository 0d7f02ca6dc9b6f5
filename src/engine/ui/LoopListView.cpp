/*
 * Turns a scroll position into a range of indices and keeps shown_ matching that range. lengths_
 * holds a measured or assumed length per index, and offsets_ the running sums derived from it.
 * Operations that change the count, the position or the shown cells end in UpdateListView, which
 * also runs each frame through a stage hook while the list is enabled. It repeats PlaceOnce until
 * the lengths settle or the pass limit is reached, then lets UpdateSnap advance a glide.
 */
#include "engine/ui/LoopListView.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/SmoothDamp.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
// Bounds the repeated placement, since cells that change size at each measurement would otherwise
// keep it going for ever.
constexpr int kMaxPlacementPasses = 8;
const char* const kTag = "LoopListView: ";
}  // namespace

ScrollRect* LoopListView::scrollRect() const { return GetComponent<ScrollRect>(); }

RectTransform* LoopListView::content() const {
  ScrollRect* s = scrollRect();
  return s ? s->content() : nullptr;
}

RectTransform* LoopListView::viewPort() const {
  ScrollRect* s = scrollRect();
  return s ? &s->viewRect() : nullptr;
}

void LoopListView::InitListView(int itemTotalCount, ItemProvider onGetItemByIndex,
                                const LoopListViewInitParam* initParam) {
  if (inited_) {
    Log::Error(std::string(kTag) + "InitListView called twice on " + name());
    return;
  }
  RectTransform* c = content();
  if (!c) {
    Log::Error(std::string(kTag) + name() + " has no scroll view with a content");
    return;
  }
  if (initParam) param_ = *initParam;
  provider_ = std::move(onGetItemByIndex);
  pool_.CollectTemplates(*c);
  if (RectTransform* t = pool_.TemplateRect(pool_.firstTemplateName())) {
    float pad = 0;
    if (auto* item = t->GetComponent<LoopListViewItem>()) pad = item->Padding();
    defaultLength_ = (IsVertList() ? t->rect().height : t->rect().width) + pad;
  }
  // With a length of 0, all unmeasured indices would start at the same offset, and the searches in
  // PlaceOnce could not tell them apart.
  defaultLength_ = std::max(defaultLength_, 1.0f);
  // The content grows from its start edge; the list starts at the view's start.
  const Vec2 amin = c->anchorMin(), amax = c->anchorMax(), pivot = c->pivot(), pos = c->anchoredPosition(),
             size = c->sizeDelta();
  // With anchors and pivot on the start edge, a later size change extends the content away from
  // the start, so scroll positions keep their meaning. The cross axis keeps its settings.
  if (IsVertList()) c->SetAll({amin.x, 1}, {amax.x, 1}, {pivot.x, 1}, {pos.x, 0}, size);
  else c->SetAll({0, amin.y}, {0, amax.y}, {0, pivot.y}, {0, pos.y}, size);
  inited_ = true;
  lengths_.clear();
  pads_.clear();
  offsetsDirty_ = true;
  SetListItemCount(itemTotalCount, true);
}

LoopListViewItem* LoopListView::NewListViewItem(const std::string& itemPrefabName) {
  if (!inited_) {
    Log::Error(std::string(kTag) + "NewListViewItem before InitListView on " + name());
    return nullptr;
  }
  LoopListViewItem* item = pool_.Take<LoopListViewItem>(itemPrefabName);
  if (!item) return nullptr;
  item->parent_ = Ref<LoopListView>(this);
  if (RectTransform* rt = item->CachedRectTransform()) {
    // Cells hang from the content's start edge.
    const Vec2 amin = rt->anchorMin(), amax = rt->anchorMax(), pivot = rt->pivot(), pos = rt->anchoredPosition(),
               size = rt->sizeDelta();
    if (IsVertList()) rt->SetAll({amin.x, 1}, {amax.x, 1}, {pivot.x, 1}, {pos.x, pos.y}, size);
    else rt->SetAll({0, amin.y}, {0, amax.y}, {0, pivot.y}, {pos.x, pos.y}, size);
  }
  taken_.emplace_back(item);
  return item;
}

// ---- geometry ------------------------------------------------------------

float LoopListView::ScrollPos() const {
  RectTransform* c = content();
  RectTransform* v = viewPort();
  if (!c || !v) return 0;
  Vec3 corners[4];
  v->GetWorldCorners(corners);
  const Rect cr = c->rect();
  // Measured in the content's own space, where y grows upwards: with the content's top at 0 and
  // the view's top at -250, the scroll position is 250.
  if (IsVertList()) return cr.yMax() - c->InverseTransformPoint(corners[1]).y;
  return c->InverseTransformPoint(corners[0]).x - cr.xMin();
}

float LoopListView::ViewLength() const {
  RectTransform* c = content();
  RectTransform* v = viewPort();
  if (!c || !v) return 0;
  Vec3 corners[4];
  v->GetWorldCorners(corners);
  // Opposite corners are taken into the content's space, so the length is in the same units as the
  // offsets even when the content is scaled.
  const Vec3 a = c->InverseTransformPoint(corners[0]), b = c->InverseTransformPoint(corners[2]);
  return IsVertList() ? std::fabs(b.y - a.y) : std::fabs(b.x - a.x);
}

void LoopListView::SetScrollPos(float pos, bool keepDrag) {
  ScrollRect* s = scrollRect();
  RectTransform* c = content();
  if (!s || !c) return;
  const float delta = pos - ScrollPos();
  if (delta == 0) return;
  // A larger scroll position moves the content up in a vertical list and left in a horizontal one:
  // going from 100 to 130 is +30 in y or -30 in x.
  const Vec2 move = IsVertList() ? Vec2{0, delta} : Vec2{-delta, 0};
  if (keepDrag) s->ShiftContent(move);
  else c->set_anchoredPosition(c->anchoredPosition() + move);
}

// Lengths of 100, 50 and 80 give offsets 0, 100, 150 and 230. The extra last entry is the total,
// so back() is valid for an empty list too. Code that changes lengths_ has to set offsetsDirty_,
// or the old sums stay in use.
void LoopListView::RebuildOffsets() const {
  if (!offsetsDirty_) return;
  offsets_.resize(lengths_.size() + 1);
  float at = 0;
  for (size_t i = 0; i < lengths_.size(); ++i) {
    offsets_[i] = at;
    at += lengths_[i];
  }
  offsets_[lengths_.size()] = at;
  offsetsDirty_ = false;
}

float LoopListView::ItemStart(int index) const {
  RebuildOffsets();
  return offsets_[index];
}

float LoopListView::MaxScrollPos() const {
  RebuildOffsets();
  return std::max(0.0f, offsets_.back() - ViewLength());
}

void LoopListView::UpdateContentSize() {
  RectTransform* c = content();
  if (!c) return;
  RebuildOffsets();
  const float total = offsets_.back();
  const Rect r = c->rect();
  const float now = IsVertList() ? r.height : r.width;
  if (std::fabs(now - total) > 0.01f)
    c->SetSizeWithCurrentAnchors(IsVertList() ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                 total);
}

float LoopListView::MeasureLength(LoopListViewItem& item) const {
  RectTransform* rt = item.CachedRectTransform();
  if (!rt) return defaultLength_;
  const Rect r = rt->rect();
  return std::max(0.0f, IsVertList() ? r.height : r.width) + item.Padding();
}

void LoopListView::PlaceItem(LoopListViewItem& item, int index) const {
  RectTransform* rt = item.CachedRectTransform();
  if (!rt) return;
  const float start = ItemStart(index);
  Vec2 pos = rt->anchoredPosition();
  if (IsVertList()) pos.y = -start;
  else pos.x = start;
  if (!(pos == rt->anchoredPosition())) rt->set_anchoredPosition(pos);
}

// ---- cells ---------------------------------------------------------------

void LoopListView::ShowItem(int index) {
  taken_.clear();
  LoopListViewItem* item = nullptr;
  bool threw = false;
  try {
    item = provider_ ? provider_(*this, index) : nullptr;
  } catch (const std::exception& e) {
    threw = true;
    Log::Error(std::string(kTag) + "the item provider of " + name() + " failed for index " + std::to_string(index) +
               ": " + e.what());
  }
  // The index test rejects a cell already on show, for example when a provider hands back one cell
  // for two indices; shown_ would otherwise list it twice.
  if (item && (item->parent_.get() != this || !item->alive() || item->itemIndex_ >= 0)) {
    Log::Error(std::string(kTag) + "the item provider of " + name() + " gave a cell that is not a free cell of " +
               "this list for index " + std::to_string(index));
    item = nullptr;
  }
  // Cells the provider took but did not give back return to their templates.
  for (auto& r : taken_)
    if (LoopListViewItem* t = r.get(); t && t != item && t->itemIndex_ < 0) pool_.Give(*t);
  taken_.clear();
  if (!item) {
    if (!threw) Log::Warning(std::string(kTag) + "the item provider of " + name() + " gave no cell for index " +
                             std::to_string(index));
    // Remembered so that PlaceOnce does not ask the provider again on every pass and frame.
    // SetListItemCount, a refresh or a reset lifts the mark.
    failed_.insert(index);
    return;
  }
  item->itemIndex_ = index;
  // The layout has to be rebuilt before PlaceOnce measures the cell, as the provider may just have
  // changed its contents.
  if (RectTransform* rt = item->CachedRectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
  auto at = std::lower_bound(shown_.begin(), shown_.end(), index,
                             [](const Ref<LoopListViewItem>& r, int i) { return r->itemIndex_ < i; });
  shown_.insert(at, Ref<LoopListViewItem>(item));
}

void LoopListView::Recycle(size_t slot) {
  if (LoopListViewItem* item = shown_[slot].get()) pool_.Give(*item);
  shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(slot));
}

void LoopListView::RecycleAll() {
  while (!shown_.empty()) Recycle(shown_.size() - 1);
}

LoopListViewItem* LoopListView::GetShownItemByIndex(int i) const {
  if (i < 0 || i >= static_cast<int>(shown_.size())) return nullptr;
  return shown_[i].get();
}

LoopListViewItem* LoopListView::GetShownItemByItemIndex(int itemIndex) const {
  for (auto& r : shown_)
    if (r && r->itemIndex_ == itemIndex) return r.get();
  return nullptr;
}

Vec3 LoopListView::GetItemCornerPosInViewPort(const LoopListViewItem& item, ItemCornerEnum corner) const {
  RectTransform* rt = item.CachedRectTransform();
  RectTransform* v = viewPort();
  if (!rt || !v) return {};
  Vec3 corners[4];
  rt->GetWorldCorners(corners);
  // The enum value serves as the array position, so the enum has to keep the corner order of
  // GetWorldCorners.
  return v->InverseTransformPoint(corners[static_cast<int>(corner)]);
}

float LoopListView::ViewPortHeight() const {
  RectTransform* v = viewPort();
  return v ? v->rect().height : 0;
}

void LoopListView::OnItemSizeChanged(int itemIndex) {
  if (!inited_) return;
  LoopListViewItem* item = GetShownItemByItemIndex(itemIndex);
  if (!item) return;
  if (RectTransform* rt = item->CachedRectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
  UpdateListView();
}

// ---- placement -----------------------------------------------------------

// One pass: recycle what left the view, make what entered it, measure. True
// when a length changed (the pass is then run again).
bool LoopListView::PlaceOnce() {
  // Drops cells that were destroyed or switched off elsewhere; this comes first because the
  // recycling loop below uses the entries without a null test.
  std::erase_if(shown_, [](const Ref<LoopListViewItem>& r) { return !r || !r->sceneObject().activeSelf(); });
  const int n = ItemTotalCount();
  UpdateContentSize();
  if (n == 0) {
    RecycleAll();
    return false;
  }
  RebuildOffsets();
  const float scroll = ScrollPos(), view = ViewLength();
  // Cells in sight: the first whose end is past the view's start up to the last starting before its end.
  auto firstIt = std::upper_bound(offsets_.begin() + 1, offsets_.end(), scroll);
  // With ten cells of 100, a scroll of 250 and a view of 300, the first end past 250 is 300,
  // giving index 2, and the last start before 550 is 500, giving index 5. The clamps hold the
  // range inside the list when the content is dragged past either end.
  int first = std::clamp(static_cast<int>(firstIt - offsets_.begin()) - 1, 0, n - 1);
  auto lastIt = std::lower_bound(offsets_.begin(), offsets_.end() - 1, scroll + view);
  int last = std::clamp(static_cast<int>(lastIt - offsets_.begin()) - 1, first, n - 1);
  // Chosen before the range is widened, so that the default anchor is the first cell in sight and
  // not the spare one before it.
  const int anchor = (anchorIndex_ >= 0 && anchorIndex_ < n) ? anchorIndex_ : first;
  first = std::max(0, first - 1);
  last = std::min(n - 1, last + 1);

  // Runs backwards because Recycle erases the slot. Recycling first lets the cells made below
  // reuse what has just been freed.
  for (size_t i = shown_.size(); i-- > 0;) {
    const int idx = shown_[i]->itemIndex_;
    if (idx < first || idx > last) Recycle(i);
  }
  for (int i = first; i <= last; ++i)
    if (!failed_.count(i) && !GetShownItemByItemIndex(i)) ShowItem(i);

  bool changed = false;
  float shift = 0;
  for (auto& r : shown_) {
    LoopListViewItem* item = r.get();
    if (!item) continue;
    const int idx = item->itemIndex_;
    const float len = MeasureLength(*item);
    if (std::fabs(len - lengths_[idx]) > 0.01f) {
      // Only a length change before the anchor pushes the anchor along. If a cell counted as 100
      // measures 140, the scroll position grows by 40 and the anchor stays where it was in the
      // view.
      if (idx < anchor) shift += len - lengths_[idx];
      lengths_[idx] = len;
      offsetsDirty_ = true;
      changed = true;
    }
  }
  if (changed) UpdateContentSize();
  if (shift != 0) SetScrollPos(ScrollPos() + shift, true);
  // Placing waits until the shown cells are measured, since each start depends on the lengths
  // before it.
  for (auto& r : shown_)
    if (LoopListViewItem* item = r.get()) PlaceItem(*item, item->itemIndex_);
  return changed;
}

void LoopListView::UpdateListView() {
  if (!inited_ || !content()) return;
  for (int pass = 0; pass < kMaxPlacementPasses; ++pass) {
    bool again = PlaceOnce();
    // A list pulled back to its end stays there while its cells are measured.
    if (holdAtEnd_ && std::fabs(ScrollPos() - MaxScrollPos()) > 0.01f) {
      SetScrollPos(MaxScrollPos(), false);
      again = true;
    }
    if (!again) break;
  }
  // Both apply to a single update; later scrolling must not be tied to them.
  anchorIndex_ = -1;
  holdAtEnd_ = false;
  UpdateSnap();
}

void LoopListView::SetListItemCount(int itemCount, bool resetPos) {
  if (!inited_) {
    Log::Error(std::string(kTag) + "SetListItemCount before InitListView on " + name());
    return;
  }
  if (itemCount < 0) {
    Log::Warning(std::string(kTag) + "item count " + std::to_string(itemCount) + " taken as 0");
    itemCount = 0;
  }
  const size_t n = static_cast<size_t>(itemCount);
  // Cells past the new end go before lengths_ shrinks, because placement looks their lengths up by
  // index.
  for (size_t i = shown_.size(); i-- > 0;)
    if (!shown_[i] || shown_[i]->itemIndex_ >= itemCount) Recycle(i);
  // Remaining indices keep their measured lengths, even when the position is reset; added ones
  // start at the default.
  lengths_.resize(n, defaultLength_);
  pads_.resize(n, 0);
  offsetsDirty_ = true;
  failed_.clear();
  if (resetPos) {
    ClearSnapData();
    if (ScrollRect* s = scrollRect()) s->StopMovement();
    UpdateContentSize();
    SetScrollPos(0, false);
  } else {
    UpdateContentSize();
    // Ten cells of 100 in a view of 300 can scroll to 700. With eight left the limit is 500, so a
    // position of 650 is pulled back to 500.
    if (ScrollPos() > MaxScrollPos()) {
      SetScrollPos(MaxScrollPos(), false);
      holdAtEnd_ = true;
    }
    if (snapTargetIndex_ >= itemCount) ClearSnapData();
  }
  UpdateListView();
}

void LoopListView::RefreshAllShownItem() {
  if (!inited_) return;
  // Once the list is scrolled, the front cell is usually the spare one before the view's start, so
  // the next index is the one to keep still.
  if (!shown_.empty() && shown_.front()) anchorIndex_ = shown_.front()->itemIndex_ + 1;
  RecycleAll();
  failed_.clear();
  UpdateListView();
}

void LoopListView::RefreshItemByItemIndex(int itemIndex) {
  if (!inited_) return;
  for (size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i] && shown_[i]->itemIndex_ == itemIndex) {
      Recycle(i);
      break;
    }
  failed_.erase(itemIndex);
  UpdateListView();
}

void LoopListView::ResetListView(bool resetPos) {
  if (!inited_) return;
  RecycleAll();
  failed_.clear();
  if (resetPos) {
    ClearSnapData();
    if (ScrollRect* s = scrollRect()) s->StopMovement();
    SetScrollPos(0, false);
  }
  UpdateListView();
}

void LoopListView::MovePanelToItemIndex(int itemIndex, float offset) {
  if (!inited_) return;
  const int n = ItemTotalCount();
  if (n == 0) return;
  if (itemIndex < 0 || itemIndex >= n) {
    Log::Warning(std::string(kTag) + "index " + std::to_string(itemIndex) + " outside the " + std::to_string(n) +
                 " items of " + name() + ", moved to the nearest end");
    itemIndex = std::clamp(itemIndex, 0, n - 1);
  }
  ClearSnapData();
  if (ScrollRect* s = scrollRect()) s->StopMovement();
  UpdateContentSize();
  // A cell starting at 500 with an offset of 50 needs a scroll position of 450.
  const float wanted = ItemStart(itemIndex) - offset;
  SetScrollPos(std::clamp(wanted, 0.0f, MaxScrollPos()), false);
  // Cells before the target may still have assumed lengths; anchoring on the target stops their
  // measurement from moving it.
  anchorIndex_ = itemIndex;
  holdAtEnd_ = wanted >= MaxScrollPos();
  UpdateListView();
}

// ---- page mode -----------------------------------------------------------

// How far the view must scroll for the cell's snap point to meet the view's.
float LoopListView::SnapDistance(int index) const {
  // Padding is left out so that the snap point lies on the cell itself. Pivot y counts from the
  // bottom and positions from the top, hence 1 - y. With centred pivots, a cell of 100 at 200 has
  // its point at 250; a view of 300 scrolled to 150 has its point at 300, so the distance is -50.
  const float len = lengths_[index] - pads_[index];
  const float itemPoint =
      ItemStart(index) + (IsVertList() ? (1 - m_ItemSnapPivot.y) * len : m_ItemSnapPivot.x * len);
  const float viewPoint = IsVertList() ? (1 - m_ViewPortSnapPivot.y) * ViewLength() : m_ViewPortSnapPivot.x * ViewLength();
  return itemPoint - (ScrollPos() + viewPoint);
}

void LoopListView::UpdateAllShownItemSnapData() {
  int nearest = -1;
  float best = 0;
  for (auto& r : shown_) {
    LoopListViewItem* item = r.get();
    if (!item) continue;
    // SnapDistance subtracts this padding, so it is refreshed first.
    pads_[item->itemIndex_] = item->Padding();
    const float d = SnapDistance(item->itemIndex_);
    // d counts downwards in a vertical list, while the stored distance is positive above the snap
    // point.
    item->distanceWithSnapCenter_ = IsVertList() ? -d : d;
    if (nearest < 0 || std::fabs(d) < best) {
      nearest = item->itemIndex_;
      best = std::fabs(d);
    }
  }
  if (nearest != curSnapNearIndex_) {
    curSnapNearIndex_ = nearest;
    if (mOnSnapNearestChanged) mOnSnapNearestChanged(*this, GetShownItemByItemIndex(nearest));
  }
}

void LoopListView::SetSnapTargetItemIndex(int itemIndex) {
  const int n = ItemTotalCount();
  if (n == 0) return;
  itemIndex = std::clamp(itemIndex, 0, n - 1);
  // The glide restarts even for the target already set, but the hook below runs only for a new
  // one. Its cell is null when the index is not on show.
  gliding_ = true;
  snapVelocity_ = 0;
  if (itemIndex == snapTargetIndex_) return;
  snapTargetIndex_ = itemIndex;
  if (mOnSnapTargetChanged) mOnSnapTargetChanged(*this, GetShownItemByItemIndex(itemIndex));
}

void LoopListView::ClearSnapData() {
  snapTargetIndex_ = -1;
  gliding_ = false;
  snapVelocity_ = 0;
}

void LoopListView::UpdateSnap() {
  UpdateAllShownItemSnapData();
  ScrollRect* s = scrollRect();
  if (!m_ItemSnapEnable || dragging_ || !s || ItemTotalCount() == 0) return;
  const float speed = std::fabs(IsVertList() ? s->velocity().y : s->velocity().x);
  if (snapTargetIndex_ < 0) {
    if (curSnapNearIndex_ < 0 || speed >= param_.mSnapVecThreshold) return;
    SetSnapTargetItemIndex(curSnapNearIndex_);
  }
  // The target stays set after the glide ends, so no new cell is picked until ClearSnapData
  // removes it, as the start of a drag does.
  if (!gliding_) return;
  s->StopMovement();
  const float scroll = ScrollPos();
  // Worked out again on each step, because newly measured lengths can move the target. Near the
  // ends the snap point may be out of reach; the clamp then makes the end of the list the target.
  const float target = std::clamp(scroll + SnapDistance(snapTargetIndex_), 0.0f, MaxScrollPos());
  const float dt = Time::unscaledDeltaTime();
  float next = target;
  if (std::fabs(target - scroll) > param_.mSnapFinishThreshold && dt > 0)
    next = Mathf::SmoothDamp(scroll, target, snapVelocity_, param_.mSmoothDumpRate, dt);
  // Assigning the exact target makes the equality test below reliable.
  if (std::fabs(target - next) <= param_.mSnapFinishThreshold) next = target;
  SetScrollPos(next, false);
  for (int pass = 0; pass < kMaxPlacementPasses && PlaceOnce(); ++pass) {
  }
  if (next == target) {
    // Cleared before the finished hook runs, so that a glide started by the hook is not undone
    // here.
    gliding_ = false;
    snapVelocity_ = 0;
    UpdateAllShownItemSnapData();
    if (mOnSnapItemFinished) mOnSnapItemFinished(*this, GetShownItemByItemIndex(snapTargetIndex_));
  }
}

// ---- events and frames ---------------------------------------------------

void LoopListView::OnBeginDrag(PointerEventData& e) {
  if (e.button() != PointerEventData::InputButton::Left) return;
  dragging_ = true;
  ClearSnapData();
  if (mOnBeginDragAction) mOnBeginDragAction();
}

void LoopListView::OnDrag(PointerEventData& e) {
  if (e.button() != PointerEventData::InputButton::Left) return;
  if (mOnDragingAction) mOnDragingAction();
}

void LoopListView::OnEndDrag(PointerEventData& e) {
  if (e.button() != PointerEventData::InputButton::Left) return;
  dragging_ = false;
  if (mOnEndDragAction) mOnEndDragAction();
}

void LoopListView::OnEnabled() {
  if (hookId_) return;
  // Captures a Ref and not a plain pointer, so a call after the list is destroyed finds null and
  // does nothing.
  hookId_ = Engine::Get().AddStageHook(Stage::LateUpdate, [r = Ref<LoopListView>(this)] {
    if (LoopListView* self = r.get()) self->UpdateListView();
  });
}

void LoopListView::OnDisabled() {
  // The engine may already be gone at shutdown. The id is cleared either way, so that OnEnabled
  // can register again.
  if (hookId_ && Engine::Exists()) Engine::Get().RemoveStageHook(hookId_);
  hookId_ = 0;
  // A drag cut short by disabling would otherwise keep snapping blocked.
  dragging_ = false;
}

}  // namespace engine
