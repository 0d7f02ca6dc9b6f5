#pragma once
// Set-up of the engine's data layer.

namespace engine::assets {

// Registers the engine's own types with the type registry: "Component",
// "SceneBehaviour" and "Transform" (fields "pos", "rot", "scale"), and routes
// messages by name (SceneObject::SendMessage) through the registry's named
// methods. Safe to call again.
void RegisterTypes();

// Lets the current engine's scene manager build scenes from
// "<data>/Scenes/<name>.json". Call after each Engine::Create.
void InstallSceneFiles();

}  // namespace engine::assets
