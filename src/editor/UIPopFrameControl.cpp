/*
 * Works out the size of a pop-up from the number of buttons in its grid, then its position from
 * the target's place in the window rectangle. UpdateFrameTrans leaves the chosen side in
 * m_ArrowDirType and the sideways shift in m_Offset, and UpdateArrowTrans reads both along with
 * the frame's new size, so the frame step has to run first. If a reference is missing or the grid
 * has no buttons, the frame keeps its size and place.
 */
#include "editor/UIPopFrameControl.h"

#include "engine/base/TypeRegistry.h"

namespace Client {

void UIPopFrameControl::RegisterType() {
  engine::TypeRegistry::Get()
      .Add<UIPopFrameControl, WObject>(kTypeName)
      .Field("frame", &UIPopFrameControl::frame)
      .Field("arrow", &UIPopFrameControl::arrow);
}

void UIPopFrameControl::OnCreate() {
  WObject::OnCreate();
  if (engine::RectTransform* a = arrow.get()) {
    // UpdateArrowTrans adds half sizes to find the arrow's middle, which holds only with a centred
    // pivot.
    a->set_pivot({0.5f, 0.5f});
    a->set_anchorMin({0.5f, 0.5f});
    a->set_anchorMax({0.5f, 0.5f});
  }
  m_Offset = {0, 0, 0};
}

void UIPopFrameControl::UpdateView() {
  UpdateFrameTrans();
  UpdateArrowTrans();
}

void UIPopFrameControl::UpdateFrameTrans() {
  engine::RectTransform* f = frame.get();
  engine::RectTransform* target = m_TargetRect.get();
  engine::RectTransform* space = parent.get();
  if (!m_GridLayout) m_GridLayout = engine::Ref<engine::GridLayoutGroup>(GetComponent<engine::GridLayoutGroup>());
  engine::GridLayoutGroup* grid = m_GridLayout.get();
  if (!f || !target || !space || !grid) return;

  // The grid's object holds the arrow besides the value buttons.
  const int n = grid->transform().childCount() - 1;
  if (n <= 0) return;
  int columns = grid->constraintCount();
  // Rounds up: 7 buttons in 3 columns take 3 rows. With a single row the column count drops to the
  // number of buttons, so 2 buttons do not leave room for a third.
  int rows = n / columns + (n % columns != 0 ? 1 : 0);
  if (rows == 1) columns = n;
  const engine::RectOffset pad = grid->padding();
  const engine::Vec2 cell = grid->cellSize();
  const engine::Vec2 gap = grid->spacing();
  // Gaps lie only between cells: padding 10 + 10, two cells of 100 and a gap of 8 give 228.
  const float width = static_cast<float>(pad.left + pad.right) + columns * cell.x + (columns - 1) * gap.x;
  const float height = static_cast<float>(pad.top + pad.bottom) + rows * cell.y + (rows - 1) * gap.y;
  f->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  f->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);

  const engine::Vec3 p = space->InverseTransformPoint(target->position());
  const float th = target->rect().height;
  const float ah = arrow ? arrow->rect().height : 0;
  const engine::Rect own = space->rect();
  float y = 0;
  // The left side is the top edge of a centred frame placed above. With height 100, target 40,
  // arrow 20 and a window 400 high, a target at y 0 gives 130, within 200, so the frame's centre
  // goes to 80; at y 100 it gives 230, so the frame goes below, to 20.
  if (height + p.y + th / 2 + ah / 2 > own.height / 2) {
    m_ArrowDirType = ArrowDirType::TopCenter;
    y = p.y - (height + th + ah) / 2;
  } else {
    m_ArrowDirType = ArrowDirType::BottomCenter;
    y = p.y + (height + th + ah) / 2;
  }
  const float right = space->localPosition().x + own.width / 2;
  float x = p.x;
  if (width / 2 + p.x > right) {
    // The overhang moves the frame left and the arrow right by the same amount: width 200 at x 150
    // against a limit of 200 overhangs by 50, so the frame goes to 100 and the arrow sits 50 right
    // of its centre.
    m_Offset = {width / 2 + p.x - right, 0, 0};
    x = p.x - m_Offset.x;
  } else {
    m_Offset = {0, 0, 0};
  }
  f->set_localPosition({x, y, p.z});
}

void UIPopFrameControl::UpdateArrowTrans() {
  engine::RectTransform* a = arrow.get();
  engine::RectTransform* f = frame.get();
  if (!a || !f) return;
  const engine::Rect fr = f->rect();
  const engine::Rect ar = a->rect();
  engine::Vec3 position{0, 0, 0};
  float turn = 0;
  switch (m_ArrowDirType) {
    case ArrowDirType::LeftCenter:
      position = {-(fr.width + ar.width) / 2, 0, 0};
      turn = -90;
      break;
    case ArrowDirType::TopCenter:
      position = {0, (fr.height + ar.height) / 2, 0};
      turn = 180;
      break;
    case ArrowDirType::RightCenter:
      position = {(fr.width + ar.width) / 2, 0, 0};
      turn = 90;
      break;
    case ArrowDirType::BottomCenter:
      position = {0, -(fr.height + ar.height) / 2, 0};
      break;
  }
  a->set_localPosition(position + m_Offset);
  a->set_localEulerAngles({0, 0, turn});
}

}  // namespace Client
