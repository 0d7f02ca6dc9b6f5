/*
 * Holds the grid's settings and ties the layout passes to one placing routine. Setters go through
 * SetProperty; writing the public fields directly skips that call and the lower bound on the
 * constraint count.
 */
#pragma once
// Cells of one size in rows and columns, filled from a start corner along a
// start axis, with an optional fixed column or row count.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  // The placing code does arithmetic on these values, odd meaning right and 2 or more meaning
  // lower, so they must keep their numbers.
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vec2 cellSize() const { return m_CellSize; }
  void set_cellSize(Vec2 v) { SetProperty(m_CellSize, v); }
  Vec2 spacing() const { return m_Spacing; }
  void set_spacing(Vec2 v) { SetProperty(m_Spacing, v); }
  Corner startCorner() const { return m_StartCorner; }
  void set_startCorner(Corner c) { SetProperty(m_StartCorner, c); }
  Axis startAxis() const { return m_StartAxis; }
  void set_startAxis(Axis a) { SetProperty(m_StartAxis, a); }
  Constraint constraint() const { return m_Constraint; }
  void set_constraint(Constraint c) { SetProperty(m_Constraint, c); }
  int constraintCount() const { return m_ConstraintCount; }
  // Raised to at least 1 because the layout divides by it.
  void set_constraintCount(int n) { SetProperty(m_ConstraintCount, n < 1 ? 1 : n); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  // Sets sizes only; children reach their cells in SetLayoutVertical, which must follow.
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  Vec2 m_CellSize{100, 100};
  Vec2 m_Spacing{};
  Corner m_StartCorner = Corner::UpperLeft;
  Axis m_StartAxis = Axis::Horizontal;
  Constraint m_Constraint = Constraint::Flexible;
  // Ignored while the constraint is Flexible.
  int m_ConstraintCount = 2;

 private:
  void SetCellsAlongAxis(int axis);
};

}  // namespace engine
