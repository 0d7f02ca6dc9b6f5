/*
 * Decides whether a press on a block becomes a scroll or a pick-up, and supplies the steps that
 * carrying handlers share. A press starts the Grow timer; a drag that reaches the scroll view
 * first cancels it, otherwise it ends in OnLongPress, which derived handlers extend with PickUp
 * and, on later drags, MoveToPointer. The state of the gesture lies in m_IsStartLongPress,
 * m_IsLongPressed and m_NoticeScrollRect. The release clears the first two; DragCodeState clears
 * the third on its next press.
 */
#include "editor/DragObject.h"

#include "editor/DragItemButton.h"
#include "editor/EditorKeys.h"
#include "editor/GuideDragMessage.h"
#include "editor/UICodeState.h"
#include "editor/UIEditFuncPanel.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtil.h"
#include "resource/AudioManager.h"

namespace Client {

namespace {
constexpr int kPickUpSound = 21003;

// The buttons below the object up to the next handler: the walk stops at a
// nested block or value, which handles its own buttons.
void CollectOwnButtons(const engine::SceneObject& o, std::vector<engine::Ref<DragItemButton>>& out) {
  for (const auto& child : o.children()) {
    if (!child || !child->alive() || child->GetComponent<DragObject>()) continue;
    if (auto* button = child->GetComponent<DragItemButton>()) out.emplace_back(button);
    CollectOwnButtons(*child, out);
  }
}
}  // namespace

void DragObject::OnCreate() { isCreate = false; }

void DragObject::OnStart() {
  // Only this block's own buttons: a gesture clicks the pressed button, whose
  // nearest handler is the block's. Walking into nested blocks would make
  // the starts of a loaded nest quadratic in its depth.
  m_Buttons.clear();
  if (auto* own = sceneObject().GetComponent<DragItemButton>()) m_Buttons.emplace_back(own);
  CollectOwnButtons(sceneObject(), m_Buttons);
  FindScrollRect();
}

void DragObject::OnParentChanged() {
  // A block made outside a scroll view finds one once it is placed under it; one already found is
  // kept across moves.
  if (!m_ScrollRect) FindScrollRect();
}

void DragObject::FindScrollRect() {
  // The nearest scroll view above; the walk ends early at an enclosing block
  // that has found its own (blocks start parents first), so that the starts
  // of a loaded nest do not walk to the top from every level.
  m_ScrollRect = {};
  for (engine::SceneObject* o = &sceneObject(); o; o = o->parentObject()) {
    if (auto* scroll = o->GetComponent<engine::ScrollRect>()) {
      m_ScrollRect = engine::Ref<engine::ScrollRect>(scroll);
      return;
    }
    if (o == &sceneObject()) continue;
    if (auto* outer = o->GetComponent<DragObject>(); outer && outer->m_ScrollRect) {
      m_ScrollRect = outer->m_ScrollRect;
      return;
    }
  }
}

UIExpression* DragObject::curExpression() const { return m_CurExpression.get(); }

void DragObject::set_curExpression(UIExpression* view) { m_CurExpression = engine::Ref<UIExpression>(view); }

void DragObject::OnPointerDown(engine::PointerEventData& e) {
  // The flag is set before the routine starts, because Grow ends as soon as it sees it cleared.
  // Stopping the old routine leaves at most one timer running.
  m_IsStartLongPress = true;
  StopRoutine("grow");
  StartRoutine(Grow(e), "grow");
}

// The event is taken by value because the routine lives on after OnPointerDown has returned. With
// a wait of 0.5 and a press at time 10.0, the first frame later than 10.5 fires the long press.
engine::Routine DragObject::Grow(engine::PointerEventData press) {
  m_DownTime = engine::Time::time();
  while (true) {
    if (!m_IsStartLongPress) co_return;
    if (engine::Time::time() - m_DownTime > onLongWaitTime) {
      m_IsStartLongPress = false;
      // The live pointer of the gesture, when it is still down.
      engine::EventSystem* es = engine::EventSystem::current();
      engine::PointerEventData* live = es ? es->GetPointerData(press.pointerId()) : nullptr;
      OnLongPress(live ? *live : press);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void DragObject::OnLongPress(engine::PointerEventData& e) {
  m_IsLongPressed = true;
  DisableButtonClick();
  m_OnLongPressed.Raise(e);
  if (UIExpression* view = curExpression(); view && view->id() > 0)
    WObject::AddMessage<int>(Editor::Keys::guide_presscmd, view->id());
}

void DragObject::OnBeginDrag(engine::PointerEventData& e) {
  // Passed on unconditionally, as the choice between scroll and carry may still be open when a
  // drag begins.
  if (engine::ScrollRect* scroll = scrollRect()) scroll->OnBeginDrag(e);
}

void DragObject::OnDrag(engine::PointerEventData& e) {
  if (m_IsLongPressed) return;
  engine::ScrollRect* scroll = scrollRect();
  // Without a scroll view the timer keeps running, so a moving pointer can still pick the block
  // up.
  if (!scroll) return;
  m_NoticeScrollRect = true;
  m_IsStartLongPress = false;
  scroll->OnDrag(e);
}

void DragObject::OnEndDrag(engine::PointerEventData& e) {
  if (!m_NoticeScrollRect) return;
  if (engine::ScrollRect* scroll = scrollRect()) scroll->OnEndDrag(e);
}

void DragObject::OnPointerUp(engine::PointerEventData&) {
  m_IsLongPressed = false;
  m_IsStartLongPress = false;
}

void DragObject::DisableButtonClick() {
  for (auto& b : m_Buttons)
    if (DragItemButton* button = b.get()) button->set_disableCurrentClick(true);
}

// Turns a carry back into a scroll gesture: OnEndDrag reaches the scroll view again, and the
// release in DragCodeState neither drops nor deletes the statement.
void DragObject::DisableLongPressed() {
  m_NoticeScrollRect = true;
  m_IsLongPressed = false;
}

void DragObject::OnCmdDel() {
  const int id = curExpression() ? curExpression()->id() : 0;
  WObject::AddMessage<Editor::GuideDragMessage>(Editor::Keys::guide_dragcmd, Editor::GuideDragMessage(Editor::DelCmd, id));
}

engine::Vec3 DragObject::ConvertEventPositonToLocalPosition(const engine::PointerEventData& e, engine::RectTransform& rect) {
  engine::Vec2 local;
  engine::RectUtil::ScreenPointToLocalPointInRectangle(rect, e.position(), nullptr, local);
  return {local.x, local.y, 0};
}

bool DragObject::WorldPointOn(const engine::RectTransform& rect, engine::Vec2 screen, engine::Vec3& world) {
  return engine::RectUtil::ScreenPointToWorldPointInRectangle(rect, screen, nullptr, world);
}

// PickUp switches raycasts off so that the pointer's ray passes through the carried view to the
// list behind it, which DragCodeState::Raycast needs to hit. The canvas group is added on first
// use.
void DragObject::SetCarriedRaycasts(bool blocks) {
  UIExpression* view = curExpression();
  if (!view) return;
  engine::CanvasGroup* group = view->sceneObject().GetComponent<engine::CanvasGroup>();
  if (!group) group = &view->sceneObject().AddComponent<engine::CanvasGroup>();
  group->set_blocksRaycasts(blocks);
}

void DragObject::ScaleTo(engine::Vec3 scale) {
  if (UIExpression* view = curExpression()) engine::Tweens::Scale(view->transform(), scale, 0.1f);
}

void DragObject::PlaySound(int id) {
  if (AudioManager* audio = AudioManager::Singleton()) audio->Play(id, nullptr);
}

void DragObject::MoveToPointer(const engine::PointerEventData& e) {
  UIExpression* view = curExpression();
  engine::RectTransform* layer = view ? view->freeTrans() : nullptr;
  if (!view || !layer) return;
  // The position is local to the free layer, so the view must already be its child; PickUp
  // therefore changes the parent before it calls this.
  view->transform().set_localPosition(ConvertEventPositonToLocalPosition(e, *layer) + m_DragOffset);
}

void DragObject::PickUp(engine::PointerEventData& e, bool hideLineNumber) {
  UIExpression* view = curExpression();
  if (!view) return;
  SetCarriedRaycasts(false);
  if (engine::RectTransform* layer = view->freeTrans()) view->transform().SetParent(layer, false);
  if (hideLineNumber) {
    if (auto* state = dynamic_cast<UICodeState*>(view)) state->set_activeCodeLineNum(false);
    view->RebuilderTransform();
  }
  MoveToPointer(e);
  // The slight enlargement marks an existing block as lifted; DragCodeState scales it back to 1
  // when it drops.
  if (!isCreate) ScaleTo({1.05f, 1.05f, 1});
  PlaySound(kPickUpSound);
}

}  // namespace Client
