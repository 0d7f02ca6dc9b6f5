#pragma once
// The holder of the editor's embedded coding window (its child
// "UICodingWindow", the game's own window). On its first frame it hides the
// window's top-left edit bar, its run button and its trash area, which the
// editor does not use, and sets the window up, so that it takes the map's
// palette and starting program from the bus and gives back the program that
// the designer builds in it.

#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client {
class UICodingWindow;
}

namespace Client::MapEditor {

class MEWindowHelper : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.MEWindowHelper";
  static constexpr const char* kCodingWindowName = "UICodingWindow";

  // The helper of the scene, found on first use and kept while it lives.
  static MEWindowHelper* Instance();

  void OnStart() override;

  // The coding window of the child "UICodingWindow", set up on first use; null without one.
  UICodingWindow* window();

  engine::Ref<engine::SceneObject> TopLeftEdit;
  engine::Ref<engine::SceneObject> StartBtn;
  engine::Ref<engine::SceneObject> Trash;
  engine::Ref<UICodingWindow> codingWindow;
};

}  // namespace Client::MapEditor
