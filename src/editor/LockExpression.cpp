/*
 * Lock puts one overlay on the block's row, points it at the block, adds the picture and starts
 * Strip, which takes the block's editing parts away a frame later. A row that already has an
 * overlay keeps it with its picture and only gets a new target. The padding is saved before it is
 * changed, and the stripped flag lets StripWhenShown start the work again if the first routine
 * never got to run.
 */
#include "editor/LockExpression.h"

#include "config/CmdTypeConfig.h"
#include "config/TextType.h"
#include "core/utils/PathUtils.h"
#include "core/utils/Tools.h"
#include "editor/DragCodeState.h"
#include "editor/DragItemButton.h"
#include "editor/DropCodeState.h"
#include "editor/UIExpression.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "resource/RBlueprint.h"
#include "ui/Toast.h"

namespace Client {

UIExpression* LockExpression::target() const { return m_Target.get(); }

void LockExpression::Lock(engine::Transform* parent, UIExpression* expression, bool lockValue) {
  if (!lockValue || !parent || !expression) return;
  engine::SceneObject& host = parent->sceneObject();
  LockExpression* overlay = host.GetComponent<LockExpression>();
  if (!overlay) {
    overlay = &host.AddComponent<LockExpression>();
    // Called by hand once per overlay: it must read the row's own padding before 10 overwrites it.
    // With a right padding of 4 it saves 4 and sets 10; a second call would save 10.
    overlay->OnAdded();
  }
  overlay->m_Target = engine::Ref<UIExpression>(expression);
  if (!overlay->m_SubRectTrans) {
    engine::SceneObject* picture =
        RBlueprint::Instantiate(PathUtils::CombinePath(RBlueprint::kBlueprintUIPath, kLockName), &overlay->transform());
    if (picture) {
      const CmdTypeData* row = CmdTypeConfig::Singleton().GetDataByType(static_cast<int>(expression->cmdType()));
      if (row && !row->lockBgColor.empty())
        if (auto* image = picture->GetComponent<engine::Image>()) image->set_color(Tools::HexToColor(row->lockBgColor).ToColor());
      overlay->m_SubRectTrans = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&picture->transform()));
    }
  }
  overlay->StartRoutine(overlay->Strip());
}

void LockExpression::StripWhenShown() {
  if (!m_Stripped && activeInHierarchy()) StartRoutine(Strip());
}

void LockExpression::OnAdded() {
  m_LayoutGroup = engine::Ref<engine::LayoutGroup>(sceneObject().GetComponent<engine::LayoutGroup>());
  if (engine::LayoutGroup* group = m_LayoutGroup.get()) m_PaddingRight = group->padding().right;
  SetPadding(true);
}

// Only the right edge changes; the other three are read back from the group and written unchanged.
void LockExpression::SetPadding(bool locked) {
  engine::LayoutGroup* group = m_LayoutGroup.get();
  if (!group) return;
  engine::RectOffset padding = group->padding();
  padding.right = locked ? kLockedPaddingRight : m_PaddingRight;
  group->set_padding(padding);
}

engine::Routine LockExpression::Strip() {
  co_await engine::NextFrame();
  engine::Log::Debug("Guide Frame >>> 002 =" + std::to_string(engine::Time::frameCount()));
  UIExpression* block = target();
  // The block can be destroyed during the frame of waiting; the flag then stays false, since
  // nothing was stripped.
  if (!block) co_return;
  m_Stripped = true;
  engine::SceneObject& root = block->sceneObject();
  // The handlers are collected before the loop starts, so the plain DragObject added below is not
  // destroyed with the old ones. Handlers of numbers and conditions go without a replacement.
  for (DragObject* handler : root.GetComponentsInChildren<DragObject>(true)) {
    if (dynamic_cast<DragCodeState*>(handler)) {
      // A locked statement still scrolls the block area, but never moves.
      auto& still = handler->sceneObject().AddComponent<DragObject>();
      // The listener holds a Ref, not a bare pointer, because the handler may be gone when the
      // press is reported.
      engine::Ref<DragObject> ref(&still);
      still.onLongPressed().Add([ref](engine::PointerEventData&) {
        if (DragObject* h = ref.get()) h->DisableLongPressed();
        Toast::ShowWith(TEXT_TYPE::CODING_DRAG_LOCK_CMD);
      });
    }
    engine::DestroyImmediate(handler);
  }
  for (DragItemButton* button : root.GetComponentsInChildren<DragItemButton>(true)) engine::DestroyImmediate(button);
  // Slots are switched off rather than destroyed: the block still saves the values they hold.
  for (DropObject* slot : root.GetComponentsInChildren<DropObject>(true))
    if (!dynamic_cast<DropCodeState*>(slot)) slot->set_enabled(false);
}

}  // namespace Client
