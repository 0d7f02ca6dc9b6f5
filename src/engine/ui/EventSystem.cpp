/*
 * Turns touches, mouse and keys into handler calls once per events stage, for the first enabled
 * event system only. Process feeds every touch, or else the mouse buttons, to ProcessPointer,
 * which updates that pointer's stored data, raycasts, and then runs press, move and drag handling
 * in that order. The data lives in a map by pointer id and carries a gesture from press to
 * release. Since handlers can switch the system off or destroy objects, state is checked again
 * after deliveries and objects are held through handles.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace EE = ExecuteEvents;

namespace {
// Dead handles are dropped on each access, so the front entry is a live system; entries stay in
// the order they were enabled.
std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> all;
  std::erase_if(all, [](const Ref<EventSystem>& r) { return !r; });
  return all;
}

// Returns the closest shared ancestor, counting the objects themselves: for a parent and its child
// it is the parent. Separate trees give null.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
  if (!a || !b) return nullptr;
  for (SceneObject* x = a; x; x = x->parentObject())
    for (SceneObject* y = b; y; y = y->parentObject())
      if (x == y) return x;
  return nullptr;
}

// Topmost hit first: canvas sorting order decides, then raycaster order, then depth within the
// canvas.
bool SortHits(const RaycastResult& a, const RaycastResult& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.moduleOrder != b.moduleOrder) return a.moduleOrder > b.moduleOrder;
  return a.depth > b.depth;
}
}  // namespace

SceneObject* BaseEventData::selectedObject() const {
  return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}
void BaseEventData::set_selectedObject(SceneObject* o) {
  if (eventSystem_) eventSystem_->SetSelectedGameObject(o, *this);
}

EventSystem* EventSystem::current() {
  auto& all = Systems();
  return all.empty() ? nullptr : all.front().get();
}

void EventSystem::OnEnabled() {
  auto& all = Systems();
  if (std::find(all.begin(), all.end(), Ref<EventSystem>(this)) == all.end()) all.emplace_back(this);
  // Each enabled system installs a hook, but just the current one processes, so input is not
  // delivered twice. When it is disabled, the next in the list takes over.
  hookId_ = Engine::Get().AddStageHook(Stage::Events, [this] {
    if (current() == this) Process();
  });
}

void EventSystem::OnDisabled() {
  ClearPointers();
  std::erase_if(Systems(), [this](const Ref<EventSystem>& r) { return r.get() == this; });
  if (hookId_) Engine::Get().RemoveStageHook(hookId_);
  hookId_ = 0;
}

void EventSystem::ClearPointers() {
  // The map is emptied before exit handlers run, so a handler that reaches the pointers cannot
  // disturb this loop.
  auto pointers = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, e] : pointers) HandlePointerExitAndEnter(*e, nullptr);
  SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(SceneObject* o) {
  BaseEventData e(this);
  SetSelectedGameObject(o, e);
}

void EventSystem::SetSelectedGameObject(SceneObject* o, BaseEventData& e) {
  // Select and deselect handlers run inside this method; a nested change from one of them is
  // refused, as it would interleave two selections.
  if (selecting_) {
    Log::Error("Attempting to select " + (o ? o->name() : std::string("nothing")) + " while already selecting an object.");
    return;
  }
  if (selected_.get() == o) return;
  selecting_ = true;
  SceneObject* old = selected_.get();
  // The old object is told while it is still the selection; the new one is told after it has
  // become it.
  EE::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
  selected_ = Ref<SceneObject>(o);
  EE::Execute<ISelectHandler>(o, [&](ISelectHandler& h) { h.OnSelect(e); });
  selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out) const {
  out = RaycastAt(e.position());
}

std::vector<RaycastResult> EventSystem::RaycastAt(Vec2 point) {
  std::vector<RaycastResult> out;
  const std::vector<GraphicRaycaster*> raycasters = GraphicRaycaster::all();
  for (GraphicRaycaster* r : raycasters)
    if (r->isActiveAndEnabled()) r->Raycast(point, out);
  // The stable sort keeps equal hits in the order the raycasters reported them.
  std::stable_sort(out.begin(), out.end(), SortHits);
  for (size_t i = 0; i < out.size(); ++i) out[i].index = static_cast<int>(i);
  return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second->pointerEnter() != nullptr;
}

PointerEventData* EventSystem::GetPointerData(int pointerId) {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.get();
}

// Data is created on a pointer's first use and kept in the map, so later passes see the earlier
// position and press state.
std::shared_ptr<PointerEventData> EventSystem::PointerData(int id, bool& created) {
  auto it = pointers_.find(id);
  created = it == pointers_.end();
  if (created) {
    auto e = std::make_shared<PointerEventData>(this);
    e->set_pointerId(id);
    it = pointers_.emplace(id, std::move(e)).first;
  }
  return it->second;
}

void EventSystem::Process() {
  if (!isActiveAndEnabled()) return;
  const std::vector<Touch> touches = Input::touches();
  for (const Touch& t : touches) {
    const bool pressed = t.phase == TouchPhase::Began;
    const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    ProcessPointer(t.fingerId, t.position, pressed, released, true, PointerEventData::InputButton::Left);
    if (!isActiveAndEnabled()) return;
  }
  // The mouse is read only when there are no touches.
  if (touches.empty() && Input::mousePresent()) {
    const Vec2 pos(Input::mousePosition());
    static constexpr PointerEventData::InputButton kButtons[] = {
        PointerEventData::InputButton::Left, PointerEventData::InputButton::Right, PointerEventData::InputButton::Middle};
    for (int b = 0; b < 3; ++b) {
      // The left button's pointer tracks hovering even while nothing is pressed.
      if (b > 0 && !Input::GetMouseButton(b) && !Input::GetMouseButtonUp(b)) continue;
      // Buttons 0, 1 and 2 get ids -1, -2 and -3, clear of non-negative finger ids.
      ProcessPointer(-1 - b, pos, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false, kButtons[b]);
      if (!isActiveAndEnabled()) return;
    }
    const Vec2 scroll = Input::mouseScrollDelta();
    if (scroll.sqrMagnitude() > 0) {
      // The left button's pointer has just been raycast above, so its hit is what lies under the
      // mouse now. The delta is set for this delivery alone.
      if (PointerEventData* e = GetPointerData(-1)) {
        e->set_scrollDelta(scroll);
        EE::ExecuteHierarchy<IScrollHandler>(e->pointerCurrentRaycast().gameObject.get(),
                                             [&](IScrollHandler& h) { h.OnScroll(*e); });
        e->set_scrollDelta({});
      }
    }
  }
  if (SceneObject* sel = selected_.get()) {
    BaseEventData e(this);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
      EE::Execute<ISubmitHandler>(sel, [&](ISubmitHandler& h) { h.OnSubmit(e); });
    // The selection is read again, because the submit handler may have changed it.
    if (!e.used() && Input::GetKeyDown(KeyCode::Escape))
      EE::Execute<ICancelHandler>(selected_.get(), [&](ICancelHandler& h) { h.OnCancel(e); });
  }
  if (SceneObject* sel = selected_.get()) {
    BaseEventData e(this);
    EE::Execute<IUpdateSelectedHandler>(sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(e); });
  }
}

void EventSystem::ProcessPointer(int id, Vec2 position, bool pressed, bool released, bool isTouch,
                                 PointerEventData::InputButton button) {
  bool created = false;
  // Held here: a handler may switch the event system off (which drops its pointers).
  const std::shared_ptr<PointerEventData> keep = PointerData(id, created);
  PointerEventData& e = *keep;
  e.Reset();
  // A new or newly pressed pointer starts with no movement; otherwise a second tap far from the
  // first would look like one large move.
  if (created || pressed) {
    e.set_position(position);
    e.set_delta({});
  } else {
    e.set_delta(position - e.position());
    e.set_position(position);
  }
  e.set_button(button);
  e.set_scrollDelta({});
  const auto hits = RaycastAt(position);
  RaycastResult first;
  if (!hits.empty()) first = hits.front();
  e.set_pointerCurrentRaycast(first);

  ProcessPress(e, pressed, released, isTouch);
  if (!isActiveAndEnabled()) return;
  // On release ProcessPress has already ended the drag and updated hovering. A lifted finger is
  // then forgotten, while mouse pointers keep their data for the next click.
  if (!released) {
    if (button == PointerEventData::InputButton::Left) ProcessMove(e);
    ProcessDrag(e);
  } else if (isTouch) {
    pointers_.erase(id);
  }
}

void EventSystem::ProcessPress(PointerEventData& e, bool pressed, bool released, bool isTouch) {
  // A handler may destroy objects at once: the hit is read through its handle
  // after every delivery, never kept as a plain pointer across one.
  const Ref<SceneObject> hit = e.pointerCurrentRaycast().gameObject;
  if (pressed) {
    e.set_eligibleForClick(true);
    e.set_delta({});
    e.set_dragging(false);
    e.set_useDragThreshold(true);
    e.set_pressPosition(e.position());
    e.set_pointerPressRaycast(e.pointerCurrentRaycast());
    // The old selection is cleared before the press is delivered, so a down handler can select its
    // own object afterwards.
    DeselectIfSelectionChanged(hit.get(), e);
    if (e.pointerEnter() != hit.get()) HandlePointerExitAndEnter(e, hit.get());
    const Ref<SceneObject> downTarget(EE::GetEventHandler<IPointerDownHandler>(hit.get()));
    if (downTarget) EE::Execute<IPointerDownHandler>(downTarget.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    SceneObject* newPressed = downTarget.get();
    // An object that handles clicks but not presses still becomes the press target, or it could
    // not match at release.
    if (!newPressed) newPressed = EE::GetEventHandler<IPointerClickHandler>(hit.get());
    const float now = Time::unscaledTime();
    if (newPressed && newPressed == e.lastPress()) {
      // Time runs from press to press on the same object: mouse presses at 1.0, 1.2 and 1.6
      // seconds count 1, 2 and then 1 again.
      e.set_clickCount(now - e.clickTime() < 0.3f ? e.clickCount() + 1 : 1);
    } else {
      e.set_clickCount(1);
    }
    e.set_pointerPress(newPressed);
    e.set_rawPointerPress(hit.get());
    e.set_clickTime(now);
    e.set_pointerDrag(EE::GetEventHandler<IDragHandler>(hit.get()));
    if (SceneObject* drag = e.pointerDrag())
      EE::Execute<IInitializePotentialDragHandler>(
          drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
  }
  if (released) {
    EE::Execute<IPointerUpHandler>(e.pointerPress(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    SceneObject* clickHandler = EE::GetEventHandler<IPointerClickHandler>(hit.get());
    // A click needs the release to resolve to the same handler as the press, and no drag by
    // another object in between.
    if (e.pointerPress() && e.pointerPress() == clickHandler && e.eligibleForClick())
      EE::Execute<IPointerClickHandler>(e.pointerPress(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    // The drop goes out while dragging and pointerDrag are still set, so the receiver can see what
    // was dragged.
    if (e.pointerDrag() && e.dragging())
      EE::ExecuteHierarchy<IDropHandler>(hit.get(), [&](IDropHandler& h) { h.OnDrop(e); });
    e.set_eligibleForClick(false);
    e.set_pointerPress(nullptr);
    e.set_rawPointerPress(nullptr);
    if (e.pointerDrag() && e.dragging())
      EE::Execute<IEndDragHandler>(e.pointerDrag(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.set_dragging(false);
    e.set_pointerDrag(nullptr);
    if (isTouch) HandlePointerExitAndEnter(e, nullptr);
    else if (hit.get() != e.pointerEnter()) HandlePointerExitAndEnter(e, hit.get());
  }
}

void EventSystem::ProcessMove(PointerEventData& e) {
  HandlePointerExitAndEnter(e, e.pointerCurrentRaycast().gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& e) {
  if (!e.IsPointerMoving() || !e.pointerDrag()) return;
  if (!e.dragging()) {
    const float threshold = static_cast<float>(m_DragThreshold);
    // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives 36 + 64
    // = 100 and starts the drag.
    if (!e.useDragThreshold() || (e.pressPosition() - e.position()).sqrMagnitude() >= threshold * threshold) {
      EE::Execute<IBeginDragHandler>(e.pointerDrag(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      e.set_dragging(true);
    }
  }
  if (e.dragging()) {
    // When another object takes the drag, such as a scrolling parent of a pressed button, the
    // pressed one gets its pointer-up now and loses the click.
    if (e.pointerPress() != e.pointerDrag()) {
      EE::Execute<IPointerUpHandler>(e.pointerPress(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.set_eligibleForClick(false);
      e.set_pointerPress(nullptr);
      e.set_rawPointerPress(nullptr);
    }
    EE::Execute<IDragHandler>(e.pointerDrag(), [&](IDragHandler& h) { h.OnDrag(e); });
  }
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& e, SceneObject* newEnterObject) {
  // Handlers may destroy objects at once: the chains are taken as handles
  // before anything is delivered.
  const Ref<SceneObject> newEnter(newEnterObject);
  // With nothing entered before or nothing to enter now, there is no shared ancestor to preserve,
  // so all hovered objects get an exit.
  if (!newEnter || !e.pointerEnter()) {
    const auto hovered = e.hovered();
    for (auto& h : hovered)
      EE::Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
    e.hovered().clear();
    if (!newEnter) {
      e.set_pointerEnter(nullptr);
      return;
    }
  }
  if (e.pointerEnter() == newEnter.get()) return;
  // Only the branches that differ are notified: moving from Panel/A to Panel/B exits A and enters
  // B, while Panel stays hovered.
  SceneObject* common = CommonRoot(e.pointerEnter(), newEnter.get());
  std::vector<Ref<SceneObject>> exits, enters;
  for (SceneObject* t = e.pointerEnter(); t && t != common; t = t->parentObject()) exits.emplace_back(t);
  for (SceneObject* t = newEnter.get(); t && t != common; t = t->parentObject()) enters.emplace_back(t);
  for (const auto& t : exits) {
    EE::Execute<IPointerExitHandler>(t.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
    std::erase_if(e.hovered(), [&t](const Ref<SceneObject>& r) { return !r || r == t; });
  }
  e.set_pointerEnter(newEnter.get());
  for (const auto& t : enters) {
    if (!t) continue;
    EE::Execute<IPointerEnterHandler>(t.get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
    // An object destroyed by its own enter handler is not recorded as hovered.
    if (t) e.hovered().push_back(t);
  }
}

// Pressing something that resolves to the selected object keeps the selection; otherwise it is
// cleared, and choosing a new one is left to the handlers.
void EventSystem::DeselectIfSelectionChanged(SceneObject* over, BaseEventData& e) {
  SceneObject* selectHandler = EE::GetEventHandler<ISelectHandler>(over);
  if (selectHandler != selected_.get()) SetSelectedGameObject(nullptr, e);
}

}  // namespace engine
