/*
 * Lays children out in a row or a column, with the two concrete groups sharing one implementation
 * and differing only in the isVertical flag they pass. The width calculation comes first because
 * it collects the child list through LayoutGroup; the height calculation and both placing steps
 * then work from that list. LayoutRebuilder calls them in the order calculate widths, set widths,
 * calculate heights, set heights.
 */
#pragma once
// Rows and columns: children one after another along the main axis with
// spacing, sized from their layout sizes when the group controls their size,
// stretched by flexible sizes, aligned across the other axis.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return m_Spacing; }
  void set_spacing(float v) { SetProperty(m_Spacing, v); }
  bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
  void set_childForceExpandWidth(bool v) { SetProperty(m_ChildForceExpandWidth, v); }
  bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
  void set_childForceExpandHeight(bool v) { SetProperty(m_ChildForceExpandHeight, v); }
  bool childControlWidth() const { return m_ChildControlWidth; }
  void set_childControlWidth(bool v) { SetProperty(m_ChildControlWidth, v); }
  bool childControlHeight() const { return m_ChildControlHeight; }
  void set_childControlHeight(bool v) { SetProperty(m_ChildControlHeight, v); }
  bool reverseArrangement() const { return m_ReverseArrangement; }
  void set_reverseArrangement(bool v) { SetProperty(m_ReverseArrangement, v); }

  // Writing these fields directly leaves the layout as it is; the setters go through SetProperty,
  // which marks it for rebuild when the value differs.
  float m_Spacing = 0;
  bool m_ChildForceExpandWidth = true;
  bool m_ChildForceExpandHeight = true;
  bool m_ChildControlWidth = true;
  bool m_ChildControlHeight = true;
  bool m_ReverseArrangement = false;

 protected:
  // The two arguments together tell main axis from cross axis: (0, false) and (1, true) run along
  // the stacking direction, (1, false) and (0, true) across it.
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  // No base call here, since the list was already gathered by the horizontal pass.
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
