#pragma once
// The base of layout groups: padding, child alignment, the list of children
// that take part in layout, and the computed totals that the group reports to
// its own parent as a layout element.

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class LayoutGroup : public SceneBehaviour, public ILayoutElement, public ILayoutGroup, public IRectDimensionsListener {
 public:
  RectOffset padding() const { return m_Padding; }
  void set_padding(RectOffset p) { SetProperty(m_Padding, p); }
  TextAnchor childAlignment() const { return m_ChildAlignment; }
  void set_childAlignment(TextAnchor a) { SetProperty(m_ChildAlignment, a); }

  // ILayoutElement: the group's own sizes, from its children.
  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return m_TotalMin.x; }
  float preferredWidth() const override { return m_TotalPreferred.x; }
  float flexibleWidth() const override { return m_TotalFlexible.x; }
  float minHeight() const override { return m_TotalMin.y; }
  float preferredHeight() const override { return m_TotalPreferred.y; }
  float flexibleHeight() const override { return m_TotalFlexible.y; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnChildrenChanged() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }

  RectTransform& rectTransform() const { return static_cast<RectTransform&>(transform()); }
  const std::vector<RectTransform*>& rectChildren() const { return m_RectChildren; }
  void SetDirty();

  // Marks the groups whose set of laid-out children changed since the last
  // pass (a child switched on or off, or started or stopped ignoring layout).
  static void CheckChildrenChanged();

  RectOffset m_Padding;
  TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

 protected:
  float GetTotalMinSize(int axis) const { return axis == 0 ? m_TotalMin.x : m_TotalMin.y; }
  float GetTotalPreferredSize(int axis) const { return axis == 0 ? m_TotalPreferred.x : m_TotalPreferred.y; }
  float GetTotalFlexibleSize(int axis) const { return axis == 0 ? m_TotalFlexible.x : m_TotalFlexible.y; }
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Places a child from the top-left corner: position only, or position and size.
  void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  template <class T>
  void SetProperty(T& field, T v) {
    if (field == v) return;
    field = v;
    SetDirty();
  }
  std::vector<RectTransform*> m_RectChildren;

 private:
  // Whether the children that take part in layout differ from the last pass's.
  bool ChildrenChanged() const;
  // This group switched on or off: its children's layout roots change.
  void ChildChainsChanged();
  Vec2 m_TotalMin, m_TotalPreferred, m_TotalFlexible;
  std::vector<int> m_Signature;
};

}  // namespace engine
