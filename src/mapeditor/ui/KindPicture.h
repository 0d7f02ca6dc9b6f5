#pragma once
// The picture that shows an actor kind in the editor's controls: its head
// picture when it names one, else the sprite of its resource link, else none.

#include "config/ActorConfig.h"
#include "engine/assets/AssetKinds.h"

namespace Client::MapEditor::UI {

const engine::Sprite* KindPicture(const ActorConfig::ActorInfo& kind);

}  // namespace Client::MapEditor::UI
