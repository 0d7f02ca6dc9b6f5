#pragma once
// The base of every place that takes blocks: statement lists and single
// slots. A target knows its empty size and the width its content adds, and
// follows its content: one frame after a child arrives or leaves it
// recomputes its size (OnChildSizeChanged), tells its owning block
// (onChildrenChanged) and, one more frame later, the nearest enclosing target
// that sizes itself from its children. So a change climbs one level of
// nesting per frame up to the function panel. However many changes reach a
// target in one frame, it recomputes and tells its parent once. A panel that
// is loaded or shown sizes all its targets at once instead (SettleNow,
// deepest first).

#include <string>

#include "core/messaging/Event.h"
#include "engine/base/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "ui/WObject.h"

namespace Client {

class UIExpression;

// An object that resizes itself from its children when told.
class IAutoSizeParent {
 public:
  virtual ~IAutoSizeParent() = default;
  virtual void OnChildSizeChanged() = 0;
};

class DropObject : public WObject, public IAutoSizeParent, public engine::IDropHandler {
 public:
  // Takes the empty size, the owning block and the layout element.
  virtual void Initialize();
  void OnDrop(engine::PointerEventData&) override {}
  // Recomputes now and tells the enclosing target a frame later.
  void OnChildSizeChanged() override;
  // Recomputes now from the children as they stand, and tells no enclosing
  // target: a recomputation or notification waiting for the next frame is
  // dropped. For a caller that settles every target of a tree, deepest first.
  void SettleNow();
  virtual float OnCaleWidth();
  virtual float OnCaleHeight();

  float width() { return OnCaleWidth(); }
  float height() { return OnCaleHeight(); }
  engine::RectTransform* rectTransform();
  engine::Vec2 initSize() const { return m_InitSize; }
  engine::Vec2 addSize() const { return m_AddSize; }
  UIExpression* parentExpression() const;
  bool initialized() const { return m_Initialized; }

  Event<> onChildrenChanged;
  void InvokeChildrenChanged();
  // "guide_dragcmd" with AddCmd (1) or OrderCmd (3) and the command id.
  static void OnCmdAdd(int id);
  static void OnCmdOrder(int id);

  // The nearest handler of the gesture's dragged object (at or above it) of kind T.
  template <class T>
  static T* GetDragObject(engine::PointerEventData& e) {
    engine::SceneObject* dragged = e.pointerDrag();
    return dragged ? dragged->GetComponentInParent<T>() : nullptr;
  }

  void OnChildrenChanged() override;
  void OnDestroyed() override;

 protected:
  // The target's own size from its children and onChildrenChanged; the base has none.
  virtual void Recompute() {}
  // After a frame, the nearest IAutoSizeParent above this target recomputes itself.
  void SyncParent();

  engine::Vec2 m_InitSize{};
  engine::Vec2 m_AddSize{};
  engine::Ref<engine::LayoutElement> m_LayoutElement;
  engine::Ref<engine::RectTransform> m_ObjectParent;
  engine::Ref<UIExpression> m_ParentExpression;
  bool m_Initialized = false;

 private:
  // Whether a recomputation (m_SizeQueued) or a parent notification
  // (m_SyncQueued) waits for the next frame; their routines clear them.
  bool m_SizeQueued = false;
  bool m_SyncQueued = false;
  engine::RoutineHandle m_SizeRoutine;
  engine::RoutineHandle m_SyncRoutine;
};

}  // namespace Client
