#pragma once
// The entry component of the editor scene: at its creation it reads the text
// tables, fills the palette, puts the new-map defaults into the model and
// prepares the panels.

#include "engine/scene/SceneBehaviour.h"

namespace Client::MapEditor {

class MainEntrance : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.MainEntrance";
  void OnCreate() override;
};

}  // namespace Client::MapEditor
