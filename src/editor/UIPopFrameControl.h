#pragma once
// The frame of a picker: sized to the value buttons its grid holds and placed
// next to the asking button inside the picker window, above it when it fits
// and below it otherwise, shifted left when it would stick out on the right.
// The arrow sits on the side that faces the button and keeps pointing at it
// after a shift. The grid's object holds the arrow besides the buttons.

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/WObject.h"

namespace Client {

class UIPopFrameControl : public WObject {
 public:
  enum class ArrowDirType : int { LeftCenter = 0, TopCenter = 1, RightCenter = 2, BottomCenter = 3 };
  static constexpr const char* kTypeName = "Client.UIPopFrameControl";
  static void RegisterType();

  engine::RectTransform* targetRect() const { return m_TargetRect.get(); }
  void set_targetRect(engine::RectTransform* target) { m_TargetRect = engine::Ref<engine::RectTransform>(target); }
  ArrowDirType arrowDirType() const { return m_ArrowDirType; }
  engine::Vec3 offset() const { return m_Offset; }

  // The arrow centred on its pivot and anchors, no offset.
  void OnCreate() override;
  // Sizes and places the frame, then the arrow.
  void UpdateView();
  void UpdateFrameTrans();
  void UpdateArrowTrans();

  // Template fields.
  engine::Ref<engine::RectTransform> frame;
  engine::Ref<engine::RectTransform> arrow;
  // Set by the picker: the window's own rectangle.
  engine::Ref<engine::RectTransform> parent;

 private:
  engine::Ref<engine::RectTransform> m_TargetRect;
  ArrowDirType m_ArrowDirType = ArrowDirType::BottomCenter;
  engine::Ref<engine::GridLayoutGroup> m_GridLayout;
  engine::Vec3 m_Offset{0, 0, 0};
};

}  // namespace Client
