/*
 * Puts dropped statements into a list and measures that list from its children. A drop reads the
 * target list and index from the drag handler, so the instance that gets the event need not be the
 * one that gets the statement. The sizes and insertion points are worked out from the transform's
 * children at each call. m_Cmds is separate from them: Save fills it, Restore and Clear empty it,
 * and a drop does not touch it.
 */
#include "editor/DropCodeState.h"

#include <algorithm>

#include "editor/ComponentKind.h"
#include "editor/DragCodeState.h"
#include "editor/UICodeState.h"
#include "editor/UIEditFuncPanel.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Client {

namespace {
// The statement view of an object (its first component that is one), with
// whether a component type is a view asked once for each type: a drag asks
// the height of every list in the panel at every step.
UICodeState* ViewOf(const engine::SceneObject& o) {
  // The static_cast relies on the kind test before it; null and dead components are passed over.
  for (const auto& c : o.components())
    if (c && c->alive() && IsComponentKind<UICodeState>(*c)) return static_cast<UICodeState*>(c.get());
  return nullptr;
}
}  // namespace

void DropCodeState::Initialize() {
  DropObject::Initialize();
  vLayoutGroup = engine::Ref<engine::VerticalLayoutGroup>(sceneObject().GetComponent<engine::VerticalLayoutGroup>());
}

// Refs that no longer resolve are left out, so the result can be shorter than m_Cmds.
std::vector<UICodeState*> DropCodeState::cmds() const {
  std::vector<UICodeState*> out;
  for (const auto& r : m_Cmds)
    if (UICodeState* v = r.get()) out.push_back(v);
  return out;
}

// The checks all come before EndCarry, so a refused drop leaves the carry open. Once it is ended,
// a second delivery for the same gesture stops at carrying().
void DropCodeState::OnDrop(engine::PointerEventData& e) {
  DragCodeState* handler = GetDragObject<DragCodeState>(e);
  if (!handler || handler->noticeScrollRect() || !handler->carrying()) return;
  UICodeState* view = handler->codeStateView();
  if (!view) return;
  DropCodeState* list = handler->dropCodeState();
  UIEditFuncPanel* panel = view->curEditFunc();
  if (!list || !panel) return;
  handler->EndCarry();
  const int index = handler->dropIndex();
  // Must be asked before SetParent, while the list does not yet count the carried view: with three
  // statements and index 3 this is true, but afterwards the last index would be 4.
  panel->set_checkPosition(list == panel->dropCodeState() && index == list->GetLastSiblingIndex());
  engine::Transform& t = view->transform();
  t.set_localScale({1, 1, 1});
  t.SetParent(&list->transform(), true);
  view->set_activeCodeLineNum(true);
  // Compares the index the reparenting gave with the wanted one, so it has to run before
  // SetSiblingIndex makes them equal.
  if (t.GetSiblingIndex() != index) OnCmdOrder(view->id());
  if (handler->isCreate) OnCmdAdd(view->id());
  t.SetSiblingIndex(index);
  if (engine::RectTransform* rt = list->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
  if (auto* group = view->sceneObject().GetComponent<engine::CanvasGroup>()) group->set_blocksRaycasts(true);
}

// With the default offsetY 8 and initGrap 58, one statement 66 high counts 58, which is not above
// initGrap, so the list keeps its initial height. Two count 116, and the list becomes 58 higher
// than initially, plus expandHeight if that is set.
float DropCodeState::OnCaleHeight() {
  float s = 0;
  engine::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (UICodeState* view = ViewOf(t.GetChild(i)->sceneObject())) s += view->height() - offsetY;
  float h = s > initGrap ? s + (m_InitSize.y - initGrap) : m_InitSize.y;
  if (expandHeight > 0 && h > m_InitSize.y) h += expandHeight;
  // Asked again and again (every drag step asks every list), the size is set
  // only when it changes: the size delta it would set, worked out as the rect
  // works it out, against the one it has.
  if (engine::RectTransform* rt = rectTransform()) {
    const float span = rt->anchorMax().y - rt->anchorMin().y;
    if (h - rt->parentRect().height * span != rt->sizeDelta().y)
      rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
  }
  return h;
}

engine::Vec3 DropCodeState::GetFirstChildLocalPos() const {
  engine::VerticalLayoutGroup* group = layoutGroup();
  if (!group) return {};
  return {static_cast<float>(group->padding().left), -static_cast<float>(group->padding().top), 0};
}

engine::Vec3 DropCodeState::GetFirstChildPos() const { return transform().TransformPoint(GetFirstChildLocalPos()); }

engine::Vec3 DropCodeState::GetChildPos(const engine::Transform& child) const {
  return transform().TransformPoint(child.localPosition());
}

bool DropCodeState::TakesPartInLayout(const engine::Transform& child) {
  auto* le = child.sceneObject().GetComponent<engine::LayoutElement>();
  return !le || !le->ignoreLayout();
}

engine::Transform* DropCodeState::GetLastChild() const {
  engine::Transform& t = transform();
  for (int i = t.childCount() - 1; i >= 0; --i)
    if (TakesPartInLayout(*t.GetChild(i))) return t.GetChild(i);
  return nullptr;
}

engine::Transform* DropCodeState::GetNextChild(int i) const {
  engine::Transform& t = transform();
  for (int k = i + 1; k < t.childCount(); ++k)
    if (TakesPartInLayout(*t.GetChild(k))) return t.GetChild(k);
  return nullptr;
}

// Counts in sibling indices, so children that ignore layout still take up a number: two statements
// followed by an ignored child give 2, in front of that child. Without any laid-out child it is 0.
int DropCodeState::GetLastSiblingIndex() const {
  engine::Transform* last = GetLastChild();
  return last ? last->GetSiblingIndex() + 1 : 0;
}

// An empty list gives the first child's place, so callers need no special case for it.
engine::Vec3 DropCodeState::GetLastChildPos() const {
  engine::Transform* last = GetLastChild();
  if (!last) return GetFirstChildPos();
  auto* rt = dynamic_cast<engine::RectTransform*>(last);
  const float h = rt ? rt->rect().height : 0;
  const float spacing = layoutGroup() ? layoutGroup()->spacing() : 0;
  const engine::Vec3 p = last->localPosition();
  return transform().TransformPoint({p.x, p.y - (h + spacing), p.z});
}

float DropCodeState::CaleMaxWidth() {
  float widest = m_InitSize.x;
  const float left = layoutGroup() ? static_cast<float>(layoutGroup()->padding().left) : 0;
  engine::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* view = t.GetChild(i)->sceneObject().GetComponent<UICodeState>())
      widest = std::max(widest, view->CaleMaxWidth() + left);
  return widest;
}

void DropCodeState::Add(UICodeState* view) { m_Cmds.emplace_back(view); }

// Appends without emptying m_Cmds first, so a Restore or Clear belongs between two Saves.
void DropCodeState::Save() {
  engine::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* view = t.GetChild(i)->sceneObject().GetComponent<UICodeState>()) {
      Add(view);
      view->Save();
    }
}

void DropCodeState::Restore() {
  for (UICodeState* view : cmds()) view->Restore();
  m_Cmds.clear();
}

// Runs backwards because destroying a child shifts the ones after it. The index is checked again
// since one step may remove more than one child. Children that are not statements stay.
void DropCodeState::Clear() {
  engine::Transform& t = transform();
  for (int i = t.childCount() - 1; i >= 0; --i) {
    if (i >= t.childCount()) continue;
    if (auto* view = t.GetChild(i)->sceneObject().GetComponent<UICodeState>()) {
      view->Clear();
      engine::DestroyImmediate(&view->sceneObject());
    }
  }
  m_Cmds.clear();
}

}  // namespace Client
