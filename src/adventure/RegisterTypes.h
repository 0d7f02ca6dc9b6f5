#pragma once
// Registers the adventure components with the type registry.

namespace Client::Adventure {

// The adventure's types, the road the request catalogue's adventure answers take through
// this library, and its stage around a level run (InstallLevelStage).
void RegisterTypes();
// The road and the stage alone, and the types alone: a host that registers the types late
// (TypeGroups::Defer) installs the road and the stage at once, since a level start and
// the server's answers need them before any adventure type is looked up.
void InstallRoadAndStage();
void RegisterTypesOnly();  // once until the registry is cleared

}  // namespace Client::Adventure
