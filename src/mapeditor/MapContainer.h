#pragma once
// The parent of the edited map's background and elements. Each frame it
// handles the mouse: a left press picks an element and holds it, the held
// element follows the pointer, and a left release drops it on whole cells; a
// right press on an element opens its pop-up. Nothing happens while the
// pointer is over a control of the user interface or a modal blocker.

#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Blueprint.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client::MapEditor {

class MapContainer : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.MapContainer";
  // The render layer of the elements; picks hit only it.
  static constexpr const char* LAYER_NAME = "MapEditor";
  static int EditorLayer();

  void OnFrame() override { SceneObjectDragAndDrog(); }
  bool IsMouseDrag() const { return isMouseDrag; }
  engine::SceneObject* dragTarget() const { return mDragTarget.get(); }

  void SceneObjectDragAndDrog();
  // Whether the pointer is over a control of the canvas "Canvas" or a modal blocker.
  static bool CheckGuiRaycastObjects();

  // Set in the editor scene.
  std::vector<engine::Ref<engine::Material>> outlineMaterials;
  engine::Ref<engine::Blueprint> friendIdBlueprint;
  engine::Ref<engine::Sprite> triggerSprite;
  engine::Ref<engine::Sprite> routeSprite;

 private:
  // Picks the object under the pointer (its collider on the editor layer), or none.
  engine::SceneObject* ReturnSceneObjectDrag();

  engine::Ref<engine::SceneObject> mDragTarget;
  engine::Vec3 screenPosition;
  engine::Vec3 offset;
  bool isMouseDrag = false;
};

}  // namespace Client::MapEditor
