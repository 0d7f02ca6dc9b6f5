#pragma once
// The one registration of the client's persistent type names: the engine's
// components, the windows, the application object, the scenes and scene
// objects, the actor and player kinds and their views; with it the wiring of
// the lower layers (WireLowerLayers). Every host (the client's start-up, the
// level runner, tests) calls it before it loads a scene or a template. Calling
// it again is harmless. The engine's and the client's window frameworks and the
// feature libraries that a level run never looks up (adventure, editor,
// account, course, works, payments, rewards, sharing, web pages) register
// their types when a lookup first misses; their roads, hooks and stage at once.

namespace Client {

void RegisterClientTypes();

}  // namespace Client
