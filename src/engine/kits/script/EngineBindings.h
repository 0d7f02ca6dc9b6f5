#pragma once
// The engine calls a script package may make: scene objects and components
// through their handles, `SceneObject.Find(path)` and
// `SceneManager.GetActiveSceneName()`. Opened once per domain by the host.
//
// Handle operations: SceneObject `name()`, `activeSelf()`, `SetActive(b)`,
// `Find(path)` (a child by path, inactive ones too), `GetInstanceID()`;
// Component `sceneObject()`, `name()`.

namespace engine::script {

class ScriptDomain;

void OpenEngineBindings(ScriptDomain& domain);

}  // namespace engine::script
