/*
 * Lets the pointer pick up, drag and release map elements, and open or close their pop-up. A press
 * casts a ray at the editor's layer and keeps the hit object in mDragTarget; later calls move that
 * object until the left button is released. Controls of the user interface under the pointer take
 * precedence over the map.
 */
#include "mapeditor/MapContainer.h"

#include "base/LogManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Selectable.h"
#include "mapeditor/MEUIController.h"
#include "mapeditor/MapElement.h"
#include "mapeditor/ModalHelper.h"

namespace Client::MapEditor {

namespace {

// The layer given the editor's name when no layer has it yet.
constexpr int kDefaultEditorLayer = 8;

// The z value is the distance from the camera that ScreenToWorldPoint needs to turn a flat pointer
// position into a world point.
engine::Vec3 PointerAt(float depth) {
  engine::Vec3 p = engine::Input::mousePosition();
  p.z = depth;
  return p;
}

}  // namespace

// The first call without a named layer registers the name, so later lookups find the same index.
int MapContainer::EditorLayer() {
  int layer = engine::Layers::NameToLayer(LAYER_NAME);
  if (layer < 0) {
    engine::Layers::SetName(kDefaultEditorLayer, LAYER_NAME);
    layer = kDefaultEditorLayer;
  }
  return layer;
}

// Without an event system, a canvas or its raycaster nothing can block, and the map receives the
// input.
bool MapContainer::CheckGuiRaycastObjects() {
  engine::SceneObject* eventSystem = engine::SceneObject::Find("EventSystem");
  engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
  if (!eventSystem || !eventSystem->GetComponent<engine::EventSystem>() || !canvas) return false;
  auto* raycaster = canvas->GetComponent<engine::GraphicRaycaster>();
  if (!raycaster) return false;
  const engine::Vec3 mouse = engine::Input::mousePosition();
  std::vector<engine::RaycastResult> hits;
  raycaster->Raycast(engine::Vec2{mouse.x, mouse.y}, hits);
  // Plain graphics such as labels are dropped; only selectable controls and the modal clone block.
  // Going backwards keeps the remaining indices valid.
  for (size_t i = hits.size(); i-- > 0;) {
    engine::SceneObject* o = hits[i].gameObject.get();
    const bool blocks =
        o && (o->GetComponent<engine::Selectable>() || o->name() == std::string(ModalHelper::kCloneName));
    if (!blocks) hits.erase(hits.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return !hits.empty();
}

engine::SceneObject* MapContainer::ReturnSceneObjectDrag() {
  // Cleared first, so that a press on empty ground doesn't leave the previous object as the
  // target.
  mDragTarget.reset();
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  const engine::Vec3 mouse = engine::Input::mousePosition();
  engine::RaycastHit hit;
  // The mask has a single bit set, 1 << 8 = 256 for the default layer, so objects on other layers
  // are neither hit nor in the way.
  if (engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vec2{mouse.x, mouse.y}), hit,
                               engine::Physics::kInfinity, 1 << EditorLayer()) &&
      hit.collider) {
    mDragTarget = engine::Ref<engine::SceneObject>(&hit.collider->sceneObject());
  }
  return mDragTarget.get();
}

void MapContainer::SceneObjectDragAndDrog() {
  if (CheckGuiRaycastObjects()) return;
  engine::Camera* camera = engine::Camera::main();

  bool openedShortCut = false;
  if (engine::Input::GetMouseButtonDown(MapElement::MOUSE_BUTTON_LEFT)) {
    if (engine::SceneObject* held = ReturnSceneObjectDrag(); held && camera) {
      isMouseDrag = true;
      screenPosition = camera->WorldToScreenPoint(held->transform().position());
      // Keeps the grabbed spot under the pointer: an object at x = 5 grabbed at 4.7 gets an offset
      // of 0.3, and with the pointer at 6 it stands at 6.3.
      offset = held->transform().position() - camera->ScreenToWorldPoint(PointerAt(screenPosition.z));
      if (auto* element = held->GetComponent<MapElement>()) {
        LogManager::Log("touch id >>>> " + std::to_string(element->actorInfo() ? element->actorInfo()->id : -1));
        element->Zoom(true);
      }
    }
  } else if (engine::Input::GetMouseButtonDown(MapElement::MOUSE_BUTTON_RIGHT)) {
    if (engine::SceneObject* hit = ReturnSceneObjectDrag())
      if (auto* element = hit->GetComponent<MapElement>()) {
        MEUIController::Singleton().ShowShortCut(element);
        openedShortCut = true;
      }
  }

  if (engine::Input::GetMouseButtonUp(MapElement::MOUSE_BUTTON_LEFT)) {
    MEUIController::Singleton().TryHideShortCut();
    // Ended before the drag step below, which would otherwise move the element again after
    // RestrictPos has placed it.
    isMouseDrag = false;
    if (engine::SceneObject* held = mDragTarget.get())
      if (auto* element = held->GetComponent<MapElement>()) {
        element->Zoom(false);
        element->RestrictPos();
      }
  } else if (engine::Input::GetMouseButtonDown(MapElement::MOUSE_BUTTON_RIGHT) && !openedShortCut) {
    // The press that opened the pop-up leaves it: the pop-up's corner is at
    // the pointer, which counts as outside it for two of its four corners.
    MEUIController::Singleton().TryHideShortCut();
  }

  // If the held object has been destroyed in the meantime, its reference is empty and the drag
  // ends.
  if (isMouseDrag && camera) {
    if (engine::SceneObject* held = mDragTarget.get())
      held->transform().set_position(camera->ScreenToWorldPoint(PointerAt(screenPosition.z)) + offset);
    else
      isMouseDrag = false;
  }
}

}  // namespace Client::MapEditor
