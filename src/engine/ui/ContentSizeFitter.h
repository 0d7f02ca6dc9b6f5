/*
 * Setters and callbacks request a layout rebuild instead of resizing at once; the size is written
 * when the two SetLayout methods are called, one axis each.
 */
#pragma once
// Sizes its own rectangle to its minimum or preferred layout size.

#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ContentSizeFitter : public SceneBehaviour, public ILayoutSelfController, public IRectDimensionsListener {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit() const { return m_HorizontalFit; }
  void set_horizontalFit(FitMode m) { m_HorizontalFit = m; SetDirty(); }
  FitMode verticalFit() const { return m_VerticalFit; }
  void set_verticalFit(FitMode m) { m_VerticalFit = m; SetDirty(); }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void OnEnabled() override { SetDirty(); }
  void OnDisabled() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }
  void OnChildrenChanged() override { SetDirty(); }
  void SetDirty();

  // With both axes unconstrained, Fit returns early and leaves the rectangle's size alone.
  FitMode m_HorizontalFit = FitMode::Unconstrained;
  FitMode m_VerticalFit = FitMode::Unconstrained;

 private:
  // Axis 0 is horizontal; other values are treated as vertical.
  void Fit(int axis);
};

}  // namespace engine
