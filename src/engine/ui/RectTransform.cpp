#include "engine/ui/RectTransform.h"

#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutRoles.h"

namespace engine {

namespace {
// rect() as last found, for each transform asked, kept correct as rectangles
// change: a rectangle depends on its own anchors, pivot and size and on its
// parent's size, and every change of those goes through Apply, which drops the
// transform's own kept rect and, when its size changed, its children's (their
// Apply, through PlaceChildren). Asking a deep tree again and again (a layout
// pass, a drag over nested blocks) then costs one look-up a rect, not a walk up
// to the root. A kept rect found under another parent (a tree moved without a
// notice) is found again, and so are the ones below it. Main thread only, as all
// scene state.
struct KeptRect {
  const Transform* parent;  // the parent it was found under
  Rect rect;
};
std::unordered_map<const RectTransform*, KeptRect>& Kept() {
  static std::unordered_map<const RectTransform*, KeptRect> kept;
  return kept;
}
void Forget(const RectTransform& t) { Kept().erase(&t); }
void ForgetTree(const Transform& t) {
  if (const RectTransform* rt = AsRect(&t)) Forget(*rt);
  for (int i = 0; i < t.childCount(); ++i) ForgetTree(*t.GetChild(i));
}

Vec2 LerpV(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// The children follow the rect of `t`: all of them when its size changed
// (a child may stretch with it), otherwise those not placed in it (its pivot
// moved, or a child was attached under it without being placed). A child in
// its place keeps its place and its own children theirs, so an unchanged rect
// costs nothing below its children however large the tree.
void PlaceChildren(RectTransform& t, bool resized) {
  const Rect r = resized ? Rect() : t.rect();
  for (int i = 0; i < t.childCount(); ++i) {
    RectTransform* c = AsRect(t.GetChild(i));
    if (!c) continue;
    if (!resized) {
      // Where UpdateFromParent would put it, computed as it does.
      const Vec2 a = LerpV(c->anchorMin(), c->anchorMax(), c->pivot());
      const Vec3 p = c->localPosition();
      if (p.x == r.x + r.width * a.x + c->anchoredPosition().x && p.y == r.y + r.height * a.y + c->anchoredPosition().y)
        continue;
    }
    c->UpdateFromParent();
  }
}
}  // namespace

Rect RectTransform::parentRect() const {
  if (const RectTransform* p = AsRect(parent())) return p->rect();
  return {};
}

Rect RectTransform::rect() const {
  auto& kept = Kept();
  const Transform* p = parent();
  bool moved = false;
  if (auto it = kept.find(this); it != kept.end()) {
    if (it->second.parent == p) return it->second.rect;
    moved = true;
  }
  const Rect pr = parentRect();
  const Vec2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                  pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  const Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  if (moved) ForgetTree(*this);
  // Transforms come and go (a new one at a freed one's place forgets on
  // attaching): past a bound, the kept rects are dropped and found again.
  if (kept.size() >= 65536) kept.clear();
  kept.insert_or_assign(this, KeptRect{p, r});
  return r;
}

Vec2 RectTransform::AnchorReference() const {
  const Rect pr = parentRect();
  const Vec2 a = LerpV(anchorMin_, anchorMax_, pivot_);
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::DeriveAnchored() { anchoredPosition_ = Vec2(localPosition_) - AnchorReference(); }

void RectTransform::Apply(Vec2 oldSize) {
  Forget(*this);
  applying_ = true;
  const Vec2 ref = AnchorReference();
  Transform::set_localPosition({ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z});
  applying_ = false;
  const Vec2 newSize = size();
  // Children depend on this rect's size and pivot; they were last placed in a rect of lastSize_.
  PlaceChildren(*this, !(newSize == lastSize_));
  if (!(newSize == oldSize)) {
    SceneObject& o = sceneObject();
    for (size_t i = 0; i < o.components().size(); ++i)
      if (Component* c = o.components()[i].get())
        if (IRectDimensionsListener* l = LayoutRoles::Of(*c).listener(*c)) l->OnRectTransformDimensionsChange();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
  }
}

void RectTransform::UpdateFromParent() {
  // The parent's rect changed: our size may change too when the anchors are apart.
  Apply(lastSize_);
  lastSize_ = size();
}

void RectTransform::set_anchorMin(Vec2 v) {
  const Vec2 old = size();
  anchorMin_ = v;
  Apply(old);
  lastSize_ = size();
}
void RectTransform::set_anchorMax(Vec2 v) {
  const Vec2 old = size();
  anchorMax_ = v;
  Apply(old);
  lastSize_ = size();
}
void RectTransform::set_pivot(Vec2 v) {
  const Vec2 old = size();
  pivot_ = v;
  Apply(old);
  // Children's anchor references moved although the size did not.
  lastSize_ = size();
}
void RectTransform::set_anchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  const Vec2 ref = AnchorReference();
  // The local position follows the anchored one, not the other way round.
  const bool applying = applying_;
  applying_ = true;
  Transform::set_localPosition({ref.x + v.x, ref.y + v.y, localPosition_.z});
  applying_ = applying;
}
void RectTransform::set_anchoredPosition3D(Vec3 v) {
  const bool applying = applying_;
  applying_ = true;
  Transform::set_localPosition({localPosition_.x, localPosition_.y, v.z});
  applying_ = applying;
  set_anchoredPosition(Vec2(v));
}
void RectTransform::set_sizeDelta(Vec2 v) {
  const Vec2 old = size();
  sizeDelta_ = v;
  Apply(old);
  lastSize_ = size();
}

void RectTransform::SetAll(Vec2 aMin, Vec2 aMax, Vec2 p, Vec2 pos, Vec2 sd) {
  const Vec2 old = size();
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  pivot_ = p;
  anchoredPosition_ = pos;
  sizeDelta_ = sd;
  Apply(old);
  lastSize_ = size();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2(1 - pivot_.x, 1 - pivot_.y));
}
void RectTransform::set_offsetMin(Vec2 v) {
  const Vec2 offset = v - offsetMin();
  const Vec2 old = size();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vec2::Scale(offset, Vec2(1 - pivot_.x, 1 - pivot_.y));
  Apply(old);
  lastSize_ = size();
}
void RectTransform::set_offsetMax(Vec2 v) {
  const Vec2 offset = v - offsetMax();
  const Vec2 old = size();
  sizeDelta_ += offset;
  anchoredPosition_ += Vec2::Scale(offset, pivot_);
  Apply(old);
  lastSize_ = size();
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
  const Rect r = rect();
  out[0] = Vec3(r.xMin(), r.yMin(), 0);
  out[1] = Vec3(r.xMin(), r.yMax(), 0);
  out[2] = Vec3(r.xMax(), r.yMax(), 0);
  out[3] = Vec3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  GetLocalCorners(out);
  for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

Rect RectTransform::worldRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float sz) {
  const int i = static_cast<int>(axis);
  const Rect pr = parentRect();
  const float parentSize = i == 0 ? pr.width : pr.height;
  Vec2 sd = sizeDelta_;
  const float span = i == 0 ? (anchorMax_.x - anchorMin_.x) : (anchorMax_.y - anchorMin_.y);
  (i == 0 ? sd.x : sd.y) = sz - parentSize * span;
  set_sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float sz) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchorValue = end ? 1.0f : 0.0f;
  Vec2 aMin = anchorMin_, aMax = anchorMax_, sd = sizeDelta_, pos = anchoredPosition_;
  (axis == 0 ? aMin.x : aMin.y) = anchorValue;
  (axis == 0 ? aMax.x : aMax.y) = anchorValue;
  (axis == 0 ? sd.x : sd.y) = sz;
  const float pv = axis == 0 ? pivot_.x : pivot_.y;
  (axis == 0 ? pos.x : pos.y) = end ? -inset - sz * (1 - pv) : inset + sz * pv;
  SetAll(aMin, aMax, pivot_, pos, sd);
}

void RectTransform::set_localPosition(Vec3 p) { Transform::set_localPosition(p); }

void RectTransform::OnLocalChanged() {
  if (!applying_) DeriveAnchored();
}

void RectTransform::OnParentChanged() {
  // A new parent keeps the anchored position (a world-position-keeping move has
  // already derived it from the kept world position).
  LayoutRebuilder::ChainChanged(*this);
  Apply(lastSize_);
  lastSize_ = size();
}

void RectTransform::OnAttached() {
  Forget(*this);
  DeriveAnchored();
  lastSize_ = size();
}

}  // namespace engine
