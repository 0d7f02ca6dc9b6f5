/*
 * Collects the children a layout group arranges, positions them, and marks the group for rebuild
 * when they change. The horizontal calculation gathers the children and records their ids;
 * CheckChildrenChanged later compares those ids with the present children of each enabled group in
 * a shared static list. Marks go through SetDirty to LayoutRebuilder, which drops them while a
 * rebuild runs, so placing children queues no further pass.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutRoles.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

namespace {
std::vector<Ref<LayoutGroup>>& ActiveGroups() {
  static std::vector<Ref<LayoutGroup>> groups;
  return groups;
}
}  // namespace

void LayoutGroup::CalculateLayoutInputHorizontal() {
  m_RectChildren.clear();
  for (int i = 0; i < transform().childCount(); ++i) {
    RectTransform* rt = AsRect(transform().GetChild(i));
    if (rt && LayoutUtility::TakesPartInLayout(*rt)) m_RectChildren.push_back(rt);
  }
  // Ids are kept beside the pointers so that ChildrenChanged can compare without reading a child
  // that may be gone by then.
  m_Signature.clear();
  for (RectTransform* rt : m_RectChildren) m_Signature.push_back(rt->GetInstanceID());
}

bool LayoutGroup::ChildrenChanged() const {
  size_t n = 0;
  for (int i = 0; i < transform().childCount(); ++i) {
    RectTransform* rt = AsRect(transform().GetChild(i));
    if (!rt || !LayoutUtility::TakesPartInLayout(*rt)) continue;
    // Order counts too: with 7, 9 recorded, finding 9, 7 differs at n = 0, and a third child
    // differs because n is already 2.
    if (n == m_Signature.size() || m_Signature[n] != rt->GetInstanceID()) return true;
    ++n;
  }
  return n != m_Signature.size();
}

void LayoutGroup::ChildChainsChanged() {
  for (int i = 0; i < transform().childCount(); ++i)
    if (RectTransform* rt = AsRect(transform().GetChild(i))) LayoutRebuilder::ChainChanged(*rt);
}

void LayoutGroup::CheckChildrenChanged() {
  auto& groups = ActiveGroups();
  groups.erase(std::remove_if(groups.begin(), groups.end(), [](const Ref<LayoutGroup>& g) { return !g; }),
               groups.end());
  for (size_t i = 0; i < groups.size(); ++i) {
    LayoutGroup* g = groups[i].get();
    if (g && g->isActiveAndEnabled() && g->ChildrenChanged()) g->SetDirty();
  }
}

void LayoutGroup::OnEnabled() {
  auto& groups = ActiveGroups();
  if (std::find(groups.begin(), groups.end(), Ref<LayoutGroup>(this)) == groups.end()) groups.emplace_back(this);
  // Children marked earlier remember a root found without this group; forgetting it makes their
  // next mark walk up through the group.
  ChildChainsChanged();
  SetDirty();
}

void LayoutGroup::OnDisabled() {
  auto& groups = ActiveGroups();
  groups.erase(std::remove(groups.begin(), groups.end(), Ref<LayoutGroup>(this)), groups.end());
  ChildChainsChanged();
  SetDirty();
}

void LayoutGroup::SetDirty() {
  if (RectTransform* rt = AsRect(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(m_ChildAlignment);
  // Reads the anchor as row * 3 + column: value 5 is column 2, giving 1 across, and row 1, giving
  // 0.5 down.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
  const Vec2 size = rectTransform().size();
  const float available = axis == 0 ? size.x : size.y;
  const float surplus = available - required;
  // Surplus can be negative: with 10 padding on both sides, 100 required and a width of 100 it is
  // -20, so centring starts at 10 - 10 = 0.
  return (axis == 0 ? m_Padding.left : m_Padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  (axis == 0 ? m_TotalMin.x : m_TotalMin.y) = totalMin;
  (axis == 0 ? m_TotalPreferred.x : m_TotalPreferred.y) = totalPreferred;
  (axis == 0 ? m_TotalFlexible.x : m_TotalFlexible.y) = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  Vec2 aMin = child.anchorMin(), aMax = child.anchorMax();
  // Anchored at the top-left corner along this axis.
  if (axis == 0) aMin.x = aMax.x = 0;
  else aMin.y = aMax.y = 1;
  Vec2 ap = child.anchoredPosition();
  const Vec2 sd = child.sizeDelta();
  // Both anchors now coincide on this axis, so sizeDelta is the size itself: pos 10, width 40 and
  // pivot 0.5 give x = 30. On the upward y axis the same numbers give -30.
  if (axis == 0) ap.x = pos + sd.x * child.pivot().x;
  else ap.y = -pos - sd.y * (1 - child.pivot().y);
  child.SetAll(aMin, aMax, child.pivot(), ap, sd);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

}  // namespace engine
