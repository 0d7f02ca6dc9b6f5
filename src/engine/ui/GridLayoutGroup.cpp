/*
 * Reports the space a grid of equal cells needs, then places the children in it. The two input
 * passes derive column and row counts from the constraint; SetCellsAlongAxis sizes the cells on
 * axis 0 and positions them on both axes on axis 1. A flexible grid takes its row count from its
 * actual width, so the width must be settled before the vertical input pass.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(m_RectChildren.size());
  int minColumns = 0, preferredColumns = 0;
  if (m_Constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = m_ConstraintCount;
  } else if (m_Constraint == Constraint::FixedRowCount) {
    // Rounds up: 7 children in 3 rows need 3 columns. The 0.001 stops a tiny float excess over a
    // whole number from adding a column.
    minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(m_ConstraintCount) - 0.001f));
  } else {
    minColumns = 1;
    // Prefers a roughly square grid: 10 children give a root of 3.16, hence 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float pad = static_cast<float>(m_Padding.horizontal());
  // The last column has no gap after it, so one spacing comes off: padding 20, cells 100, spacing
  // 10 and 3 columns give 20 + 330 - 10 = 340.
  SetLayoutInputForAxis(pad + (m_CellSize.x + m_Spacing.x) * minColumns - m_Spacing.x,
                        pad + (m_CellSize.x + m_Spacing.x) * preferredColumns - m_Spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(m_RectChildren.size());
  int minRows = 0;
  if (m_Constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(m_ConstraintCount) - 0.001f));
  } else if (m_Constraint == Constraint::FixedRowCount) {
    minRows = m_ConstraintCount;
  } else {
    const float width = rectTransform().size().x;
    // Adding one spacing makes up for the missing last gap: width 340, padding 20 and spacing 10
    // give 330 / 110 = 3. The 0.001 keeps an exact fit from rounding down to 2.
    const int cellCountX = std::max(
        1, static_cast<int>(std::floor((width - m_Padding.horizontal() + m_Spacing.x + 0.001f) / (m_CellSize.x + m_Spacing.x))));
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
  }
  const float space = m_Padding.vertical() + (m_CellSize.y + m_Spacing.y) * minRows - m_Spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int count = static_cast<int>(m_RectChildren.size());
  if (axis == 0) {
    // Sizes are set once all positions are known; anchors go to the top-left.
    for (RectTransform* rt : m_RectChildren)
      rt->SetAll({0, 1}, {0, 1}, rt->pivot(), rt->anchoredPosition(), m_CellSize);
    return;
  }
  const Vec2 size = rectTransform().size();
  int cellCountX = 1, cellCountY = 1;
  if (m_Constraint == Constraint::FixedColumnCount) {
    cellCountX = m_ConstraintCount;
    // Integer division rounded up: 7 children in 3 columns take 3 rows.
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (m_Constraint == Constraint::FixedRowCount) {
    cellCountY = m_ConstraintCount;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // A cell step of zero or less would break the division, so the count is unlimited here and cut
    // to the child count later.
    cellCountX = m_CellSize.x + m_Spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.x - m_Padding.horizontal() + m_Spacing.x + 0.001f) /
                                                               (m_CellSize.x + m_Spacing.x))));
    cellCountY = m_CellSize.y + m_Spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.y - m_Padding.vertical() + m_Spacing.y + 0.001f) /
                                                               (m_CellSize.y + m_Spacing.y))));
  }
  // The corner's number splits into right (remainder) and bottom (quotient): LowerLeft, 2, gives 0
  // and 1.
  const int cornerX = static_cast<int>(m_StartCorner) % 2;
  const int cornerY = static_cast<int>(m_StartCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  const int safeCount = std::max(1, count);
  if (m_StartAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Counts only columns in use, so 4 children with room for 6 are aligned as a block of 4.
    actualX = std::clamp(cellCountX, 1, safeCount);
    actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, safeCount);
    actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  }
  actualX = std::max(1, actualX);
  actualY = std::max(1, actualY);
  const Vec2 required{actualX * m_CellSize.x + (actualX - 1) * m_Spacing.x,
                      actualY * m_CellSize.y + (actualY - 1) * m_Spacing.y};
  const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int posX, posY;
    if (m_StartAxis == Axis::Horizontal) {
      // With 3 per row, child 4 goes to column 1, row 1.
      posX = i % cellsPerMainAxis;
      posY = i / cellsPerMainAxis;
    } else {
      posX = i / cellsPerMainAxis;
      posY = i % cellsPerMainAxis;
    }
    // Mirrors within the columns in use: of 3, child 0 moves to column 2, keeping the block inside
    // the required size.
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    SetChildAlongAxis(*m_RectChildren[i], 0, start.x + (m_CellSize.x + m_Spacing.x) * posX, m_CellSize.x);
    SetChildAlongAxis(*m_RectChildren[i], 1, start.y + (m_CellSize.y + m_Spacing.y) * posY, m_CellSize.y);
  }
}

}  // namespace engine
