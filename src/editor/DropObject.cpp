/*
 * Gathers size changes of drop targets and passes them up the hierarchy, one frame at a time.
 * OnChildrenChanged queues a recomputation for the next frame, and SyncParent then queues a notice
 * to the nearest sizing parent. Each of the two steps has its own flag and routine, so repeated
 * requests merge. Initialize records the empty size that derived slots and lists measure against,
 * so it must run before content changes the rectangle.
 */
#include "editor/DropObject.h"

#include "editor/EditorKeys.h"
#include "editor/GuideDragMessage.h"
#include "editor/UIExpression.h"

namespace Client {

namespace {
// Holds the target as a Ref and looks it up again after the wait, since it may be destroyed in
// between. The member pointer lets one routine serve both flags.
engine::Routine AfterFrame(engine::Ref<DropObject> target, bool DropObject::*queued, void (*step)(DropObject&)) {
  co_await engine::NextFrame();
  DropObject* t = target.get();
  if (!t) co_return;
  t->*queued = false;  // a change made by the step itself queues the next one
  step(*t);
}

// Starts above the target, so the target never notifies itself, and stops at the first sizer
// found; going further up is left to that one.
void NotifyParent(DropObject& target) {
  engine::Transform* parent = target.transform().parent();
  if (!parent) return;
  for (engine::SceneObject* o = &parent->sceneObject(); o; o = o->parentObject())
    for (auto* c : o->GetComponents<engine::Component>())
      if (auto* sizer = dynamic_cast<IAutoSizeParent*>(c)) {
        sizer->OnChildSizeChanged();
        return;
      }
}
}  // namespace

engine::RectTransform* DropObject::rectTransform() { return dynamic_cast<engine::RectTransform*>(cachedTransform()); }

UIExpression* DropObject::parentExpression() const { return m_ParentExpression.get(); }

void DropObject::Initialize() {
  m_Initialized = true;
  // The object's own rectangle is the receiver of content set here.
  m_ObjectParent = engine::Ref<engine::RectTransform>(rectTransform());
  if (engine::RectTransform* rt = rectTransform()) m_InitSize = rt->rect().size();
  m_AddSize = {};
  m_ParentExpression = engine::Ref<UIExpression>(sceneObject().GetComponentInParent<UIExpression>());
  m_LayoutElement = engine::Ref<engine::LayoutElement>(sceneObject().GetComponent<engine::LayoutElement>());
  // A positive preferred size replaces the measured one, each axis on its own: a 120 by 40
  // rectangle with preferred width 150 and height -1 gives 150 by 40.
  if (engine::LayoutElement* le = m_LayoutElement.get(); le && !le->ignoreLayout()) {
    if (le->preferredWidth() > 0) m_InitSize.x = le->preferredWidth();
    if (le->preferredHeight() > 0) m_InitSize.y = le->preferredHeight();
  }
}

// For a change in frame 10, this runs in frame 11 and the parent is told in frame 12, after this
// object has its new size.
void DropObject::OnChildSizeChanged() {
  Recompute();
  SyncParent();
}

// Recomputes at once in place of any pending steps. The flags are reset here because a stopped
// routine no longer reaches its own reset. SyncParent is not called.
void DropObject::SettleNow() {
  StopRoutine(m_SizeRoutine);
  StopRoutine(m_SyncRoutine);
  m_SizeQueued = false;
  m_SyncQueued = false;
  Recompute();
}

float DropObject::OnCaleWidth() {
  engine::RectTransform* rt = rectTransform();
  return rt ? rt->rect().width : 0;
}

float DropObject::OnCaleHeight() {
  engine::RectTransform* rt = rectTransform();
  return rt ? rt->rect().height : 0;
}

void DropObject::InvokeChildrenChanged() {
  if (onChildrenChanged.HasHandlers()) onChildrenChanged.Raise();
}

void DropObject::OnCmdAdd(int id) {
  WObject::AddMessage<Editor::GuideDragMessage>(Editor::Keys::guide_dragcmd, Editor::GuideDragMessage(Editor::AddCmd, id));
}

void DropObject::OnCmdOrder(int id) {
  WObject::AddMessage<Editor::GuideDragMessage>(Editor::Keys::guide_dragcmd, Editor::GuideDragMessage(Editor::OrderCmd, id));
}

// The flag counts only while its routine runs, so one left set by a stopped routine cannot block
// later changes.
void DropObject::OnChildrenChanged() {
  if (!alive() || !isActiveAndEnabled()) return;
  // Any number of changes in one frame is one recomputation in the next.
  if (m_SizeQueued && m_SizeRoutine.running()) return;
  m_SizeQueued = true;
  m_SizeRoutine = StartRoutine(AfterFrame(engine::Ref<DropObject>(this), &DropObject::m_SizeQueued,
                                          [](DropObject& t) { t.OnChildSizeChanged(); }));
}

void DropObject::SyncParent() {
  if (!alive() || !sceneObject().activeInHierarchy()) return;
  if (m_SyncQueued && m_SyncRoutine.running()) return;
  m_SyncQueued = true;
  m_SyncRoutine = StartRoutine(AfterFrame(engine::Ref<DropObject>(this), &DropObject::m_SyncQueued, &NotifyParent),
                               "SyncOnParentChildSizeChanged");
}

void DropObject::OnDestroyed() {
  StopAllRoutines();
  WObject::OnDestroyed();
}

}  // namespace Client
