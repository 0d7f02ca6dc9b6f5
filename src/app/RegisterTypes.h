#pragma once
// Registers the application core's component types (the application object,
// the background-stay manager and the scene objects) once per process, and
// installs the platform's services that lower libraries use.

namespace Client::core {

void RegisterTypes();

}  // namespace Client::core
