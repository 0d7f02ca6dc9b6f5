#pragma once

namespace Client {

// Registers the scene objects by class name ("Client.BeginScene") and the
// scene components ("Client.ReLogin") with the type registry. Safe to call again.
void RegisterSceneTypes();
// Registers the scenes' base ("Client.SceneInterface") once until the registry is
// cleared: the scene list above and the coding scene both stand on it, whichever
// registers first.
void RegisterSceneInterface();

}  // namespace Client
