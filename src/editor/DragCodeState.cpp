/*
 * Carries a statement through one gesture of press, long press, drag steps and release. A drag
 * step moves the view, Raycast finds the lists at its height, SwitchDrop may pass the choice to a
 * neighbouring list near an edge, and CaleDropIndex picks the place inside. The outcome stays in
 * m_DropCodeState and m_DropIndex, on which the release acts. The flags inherited from DragObject
 * tell a carry from a scroll, so the order of the base calls matters.
 */
#include "editor/DragCodeState.h"

#include <stdexcept>
#include <vector>

#include "core/utils/PathUtils.h"
#include "editor/ComponentKind.h"
#include "editor/DropCodeState.h"
#include "editor/EditorKeys.h"
#include "editor/UICodeState.h"
#include "editor/UIEditFuncPanel.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectUtil.h"
#include "resource/RBlueprint.h"

namespace Client {

namespace {
constexpr int kDropSound = 21003;
constexpr int kDeleteSound = 21004;

engine::Ref<engine::SceneObject>& Placeholder() {
  static engine::Ref<engine::SceneObject> shared;
  return shared;
}

// The vertical position of a point in a rectangle's local coordinates.
float LocalY(const engine::Transform& frame, engine::Vec3 world) { return frame.InverseTransformPoint(world).y; }

// The active statement lists in and below `o`, parents before their children
// (as GetComponentsInChildren finds them).
void CollectLists(engine::SceneObject& o, std::vector<DropCodeState*>& out) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components())
    if (c && c->alive() && IsComponentKind<DropCodeState>(*c)) out.push_back(static_cast<DropCodeState*>(c.get()));
  for (const auto& child : o.children())
    if (child && child->alive()) CollectLists(*child, out);
}
}  // namespace

engine::SceneObject* DragCodeState::placeholder() { return Placeholder().get(); }

UICodeState* DragCodeState::codeStateView() const {
  UIExpression* view = curExpression();
  if (!view) return nullptr;
  auto* state = dynamic_cast<UICodeState*>(view);
  if (!state) throw std::runtime_error("a statement handler carries a view that is no statement");
  return state;
}

void DragCodeState::OnPointerDown(engine::PointerEventData& e) {
  DragObject::OnPointerDown(e);
  m_NoticeScrollRect = false;
  m_Draged = false;
  m_Carrying = false;
}

void DragCodeState::OnLongPress(engine::PointerEventData& e) {
  DragObject::OnLongPress(e);
  if (!curExpression()) set_curExpression(sceneObject().GetComponent<UICodeState>());
  UICodeState* view = codeStateView();
  if (!view) return;
  m_Carrying = true;
  if (!isCreate) {
    // The offset is set first because HandleDragAction and PickUp both use it. It is the negated
    // press point within the view: a press at (40, -10) gives (-40, 10), and with the pointer at
    // (300, -200) in the free layer the view lands at (260, -190), which keeps the pressed point
    // under the pointer.
    if (engine::RectTransform* rt = view->rectTransform()) m_DragOffset = -ConvertEventPositonToLocalPosition(e, *rt);
    HandleDragAction(e);
  }
  PickUp(e, true);
  WObject::AddMessage<bool>(Editor::Keys::coding_active_des_mask, true);
}

void DragCodeState::OnDrag(engine::PointerEventData& e) {
  m_Draged = true;
  if (!m_IsLongPressed) {
    DragObject::OnDrag(e);
    return;
  }
  m_NoticeScrollRect = false;
  if (!curExpression()) return;
  // Raycast measures from the view's own position, so the move must come before the list is
  // chosen.
  MoveToPointer(e);
  HandleDragAction(e);
}

void DragCodeState::OnPointerUp(engine::PointerEventData& e) {
  UICodeState* view = codeStateView();
  if (sceneObject().activeInHierarchy() && view && !m_NoticeScrollRect && m_IsLongPressed) {
    WObject::AddMessage<bool>(Editor::Keys::coding_active_des_mask, false);
    // A new statement that was held but never dragged goes to the end of its panel's own list,
    // since no drag step has chosen one.
    if (isCreate && !m_Draged) {
      UIEditFuncPanel* panel = view->curEditFunc();
      m_DropCodeState = engine::Ref<DropCodeState>(panel ? panel->dropCodeState() : nullptr);
      if (DropCodeState* list = dropCodeState()) m_DropIndex = list->GetLastSiblingIndex();
    }
    if (!dropCodeState()) {
      m_Carrying = false;
      engine::Destroy(&view->sceneObject());
      PlaySound(kDeleteSound);
      OnCmdDel();
    } else {
      // Without a drag step the drop is passed to the list directly from here.
      if (!m_Draged) dropCodeState()->OnDrop(e);
      ScaleTo({1, 1, 1});
      PlaySound(kDropSound);
    }
    DestoryPaceHolder();
  }
  // The base clears m_IsLongPressed, which the test above reads, so it has to run last.
  DragObject::OnPointerUp(e);
}

void DragCodeState::HandleDragAction(engine::PointerEventData& e) {
  DropCodeState* current = nullptr;
  DropCodeState* parent = nullptr;
  Raycast(e, current, parent);
  if (!current || !dropCodeState()) m_DropCodeState = engine::Ref<DropCodeState>(current);
  WObject::AddMessage<bool>(Editor::Keys::coding_can_destroy_cmd, current == nullptr);
  if (!dropCodeState()) {
    DestoryPaceHolder();
    return;
  }
  SwitchDrop(e, current, parent);
  UICodeState* view = codeStateView();
  UIEditFuncPanel* panel = view ? view->curEditFunc() : nullptr;
  // The marker must exist before CaleDropIndex, which moves it to the chosen place.
  CreatePlaceHolder(panel ? panel->parentContent() : nullptr);
  CaleDropIndex(e);
}

// Finds the innermost list at the height of the view's top edge, and the next one around it. Lists
// are collected parents first, so the backward walk meets inner ones before outer ones. Only the
// vertical span counts: a list with its top at 0 and a height of 100 covers -92 up to, but not
// including, 0, or starts at -100 when another list joins it below. Both results stay null when
// the pointer is over no list.
void DragCodeState::Raycast(engine::PointerEventData& e, DropCodeState*& current, DropCodeState*& parent) {
  current = nullptr;
  parent = nullptr;
  engine::SceneObject* hit = e.pointerCurrentRaycast().gameObject.get();
  if (!hit || !hit->GetComponentInParent<DropCodeState>()) return;
  UICodeState* view = codeStateView();
  UIEditFuncPanel* panel = view ? view->curEditFunc() : nullptr;
  engine::RectTransform* panelRect = panel ? panel->rectTransform() : nullptr;
  if (!panelRect) return;
  std::vector<DropCodeState*> lists;
  CollectLists(panel->sceneObject(), lists);
  // The carried view's top edge at the pointer's horizontal position, in the panel's frame.
  const engine::Vec2 top = engine::RectUtil::WorldToScreenPoint(nullptr, view->transform().position());
  engine::Vec2 local;
  engine::RectUtil::ScreenPointToLocalPointInRectangle(*panelRect, {e.position().x, top.y}, nullptr, local);
  const float y = local.y;
  for (auto it = lists.rbegin(); it != lists.rend(); ++it) {
    DropCodeState* list = *it;
    const float t = LocalY(*panelRect, list->transform().position());
    const float b = t - list->height() + (list->bottomSeamless() ? 0.0f : static_cast<float>(HEIGHT_OFFSET));
    if (b <= y && y < t) {
      if (!current) {
        current = list;
      } else {
        parent = list;
        return;
      }
    }
  }
}

// Near its edges a nested list gives way to a neighbour. With top 0 and height 200, y of -29 or
// more picks the parent, unless topSeamless() is set, which keeps current. At the bottom, y under
// -192 picks the parent; with a list joined below, the band is wider and y under -171 picks that
// list. Without a parent, current is kept.
void DragCodeState::SwitchDrop(engine::PointerEventData& e, DropCodeState* current, DropCodeState* parent) {
  if (!parent) {
    m_DropCodeState = engine::Ref<DropCodeState>(current);
    return;
  }
  engine::RectTransform* frame = parent->rectTransform();
  if (!frame) return;
  const float y = ConvertEventPositonToLocalPosition(e, *frame).y + m_DragOffset.y;
  const float top = LocalY(*frame, current->transform().position());
  const float h = current->height();
  DropCodeState* chosen = current;
  if (y >= top - HALF_HEIGHT) {
    chosen = current->topSeamless() ? current : parent;
  } else {
    const float k = current->bottomSeamless() ? static_cast<float>(HALF_HEIGHT) : static_cast<float>(HEIGHT_OFFSET);
    if (y < top - h + k) chosen = current->bottomSeamless() ? current->bottomSeamless() : parent;
  }
  m_DropCodeState = engine::Ref<DropCodeState>(chosen);
}

void DragCodeState::CreatePlaceHolder(engine::Transform* parent) {
  engine::Ref<engine::SceneObject>& shared = Placeholder();
  if (!shared) {
    if (!parent) return;
    shared = engine::Ref<engine::SceneObject>(
        RBlueprint::Instantiate(PathUtils::CombinePath(RBlueprint::kBlueprintUIPath, kPlaceholderName), parent));
    if (!shared) return;
  }
  engine::SceneObject* marker = shared.get();
  if (parent && marker->transform().parent() != parent) marker->transform().SetParent(parent, true);
  marker->SetActive(true);
  if (UIExpression* view = curExpression())
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&marker->transform()))
      rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, view->width());
}

// Children are taken to run from top to bottom, so the first whose y less 29 lies below the
// carried edge is the one to insert before. With children at 0 and -58 the limits are -29 and -87:
// y -80 gives the second child's index, while y -100 matches none and keeps the end position set
// before the loop, as an empty list does.
void DragCodeState::CaleDropIndex(engine::PointerEventData& e) {
  DropCodeState* list = dropCodeState();
  engine::RectTransform* frame = list ? list->rectTransform() : nullptr;
  if (!frame) return;
  const float y = ConvertEventPositonToLocalPosition(e, *frame).y + m_DragOffset.y;
  m_DropIndex = list->GetLastSiblingIndex();
  engine::Vec3 mark = list->GetLastChildPos();
  engine::Transform& t = list->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::Transform* child = t.GetChild(i);
    if (!DropCodeState::TakesPartInLayout(*child)) continue;
    if (y > child->localPosition().y - HALF_HEIGHT) {
      m_DropIndex = child->GetSiblingIndex();
      mark = list->GetChildPos(*child);
      break;
    }
  }
  if (engine::SceneObject* marker = placeholder()) marker->transform().set_position(mark);
}

void DragCodeState::DestoryPaceHolder() {
  if (engine::SceneObject* marker = placeholder()) marker->SetActive(false);
}

}  // namespace Client
