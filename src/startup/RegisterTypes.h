#pragma once
// Registers the start-up's component types (the first scene's start
// components, the update window, the script-hosted components and their
// binding record) once per process.

namespace Client::startup {

void RegisterTypes();

}  // namespace Client::startup
