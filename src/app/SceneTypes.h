#pragma once

namespace Client {

// Registers the scene objects by class name ("Client.BeginScene") and the
// scene components ("Client.ReLogin") with the type registry. Safe to call again.
void RegisterSceneTypes();

}  // namespace Client
