#pragma once
// The overlay that locks a block placed by the level: it draws the lock
// picture over the block's row, pads the row's right edge, and a frame later
// strips the block of what would let the child move it or change it (drag
// handlers, parameter buttons, parameter slots). Statement lists inside a
// locked block stay, so a locked loop still takes statements. There is no
// unlocking.

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/WPanel.h"

namespace Client {

class UIExpression;

class LockExpression : public WPanel {
 public:
  static constexpr const char* kLockName = "Game/cmd_lock";
  static constexpr int kLockedPaddingRight = 10;

  // Locks expression with parent (its row) as the overlay's host; nothing for false.
  static void Lock(engine::Transform* parent, UIExpression* expression, bool lockValue);
  // true: right padding 10; false: the padding before the lock.
  void SetPadding(bool locked);

  UIExpression* target() const;
  engine::RectTransform* lockPicture() const { return m_SubRectTrans.get(); }
  // Whether the block has been stripped.
  bool stripped() const { return m_Stripped; }
  // Strips the block a frame from now unless that has been done: a block
  // loaded into a panel that was hidden at once has had no frame for it (the
  // routines of an inactive object end before they run).
  void StripWhenShown();

 private:
  void OnAdded();
  engine::Routine Strip();

  engine::Ref<UIExpression> m_Target;
  engine::Ref<engine::LayoutGroup> m_LayoutGroup;
  int m_PaddingRight = 0;
  engine::Ref<engine::RectTransform> m_SubRectTrans;
  bool m_Stripped = false;
};

}  // namespace Client
