#pragma once
// Registers the start-up's component types (the first scene's start
// component and the update window) once per process.

namespace Client::startup {

void RegisterTypes();

}  // namespace Client::startup
