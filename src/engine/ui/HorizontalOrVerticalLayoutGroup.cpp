/*
 * Lays children out in a row or column, one axis at a time. CalcAlongAxis totals the children's
 * sizes, summing along the layout direction and taking the largest across it; SetChildrenAlongAxis
 * uses those totals to share out the real size, so it must run after it for the same axis. Both
 * ask GetChildSizes, which keeps measuring and placing in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  // An uncontrolled child counts with its present size as both minimum and preferred, so the group
  // cannot squeeze it.
  if (!controlSize) {
    min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Forced expansion gives each child at least one share; a larger flexible value stays.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = axis == 0 ? m_Padding.horizontal() : m_Padding.vertical();
  const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
  const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True across the layout direction: a column on axis 0 or a row on axis 1.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  for (RectTransform* child : m_RectChildren) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + m_Spacing;
      totalPreferred += preferred + m_Spacing;
      totalFlexible += flexible;
    }
  }
  // One spacing was added per child, one too many: three children of 50 with spacing 10 give 180,
  // corrected to 170.
  if (!alongOtherAxis && !m_RectChildren.empty()) {
    totalMin -= m_Spacing;
    totalPreferred -= m_Spacing;
  }
  // Keeps the divisor in minMaxLerp from going negative when a child prefers less than its
  // minimum.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const Vec2 rsize = rectTransform().size();
  const float size = axis == 0 ? rsize.x : rsize.y;
  const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
  const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
  const float alignmentOnAxis = GetAlignmentOnAxis(axis);
  const float pad = axis == 0 ? m_Padding.horizontal() : m_Padding.vertical();
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const int n = static_cast<int>(m_RectChildren.size());
  // Reversal changes only which child takes each slot; slots still run from the left or top.
  auto childAt = [&](int i) -> RectTransform& { return *m_RectChildren[m_ReverseArrangement ? n - 1 - i : i]; };

  if (alongOtherAxis) {
    const float innerSize = size - pad;
    for (int i = 0; i < n; ++i) {
      RectTransform& child = childAt(i);
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      // With 180 inside, minimum 50 and preferred 100, a child gets 100, or 180 if flexible. A
      // minimum above 180 wins and overflows.
      const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
      const float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        const float own = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        // The child keeps its size and is shifted within its slot: slot 180, own size 100 and
        // alignment 0.5 add 40.
        SetChildAlongAxis(child, axis, start + (required - own) * alignmentOnAxis);
      }
    }
    return;
  }

  float pos = axis == 0 ? m_Padding.left : m_Padding.top;
  float itemFlexibleMultiplier = 0;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // Nobody can absorb the surplus, so the whole block is aligned instead; padding comes off
    // because GetStartOffset is given content size alone.
    if (GetTotalFlexibleSize(axis) == 0) pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - pad);
    else if (GetTotalFlexibleSize(axis) > 0) itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0;
  // Equal totals skip the division by zero; the factor stays 0 and children start from their
  // minimum.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (int i = 0; i < n; ++i) {
    RectTransform& child = childAt(i);
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    // Totals of 100 and 200 in a size of 150 give 0.5, so a child of 20 to 60 gets 40.
    float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp);
    // A surplus of 60 over 3 flexible units is 20 each; a child with 2 gains 40.
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float own = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
      SetChildAlongAxis(child, axis, pos + (childSize - own) * alignmentOnAxis);
    }
    // Advances by the slot, not the child's own size, so an uncontrolled child does not shift the
    // later slots.
    pos += childSize + m_Spacing;
  }
}

}  // namespace engine
