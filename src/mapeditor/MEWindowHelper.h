#pragma once
// The holder of the editor's embedded coding window (its child
// "UICodingWindow"). On its first frame it hides the window's top-left edit
// bar, its run button and its trash area, which the editor does not use.

#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"
#include "mapeditor/ProgramSource.h"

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

  // The coding window's program: the component of the child "UICodingWindow"
  // that gives it, or null.
  IProgramSource* programSource() const;

  engine::Ref<engine::SceneObject> TopLeftEdit;
  engine::Ref<engine::SceneObject> StartBtn;
  engine::Ref<engine::SceneObject> Trash;
  engine::Ref<UICodingWindow> codingWindow;

 private:
  engine::SceneObject* CodingWindowObject() const;
};

}  // namespace Client::MapEditor
