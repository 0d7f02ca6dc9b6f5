#pragma once

namespace Client::ui {

// Registers the window framework's components under their full names
// ("Client.WWindow", "Client.DialogBox", ...) with the fields templates set.
// The engine's UI and motion types are registered by their own layers. Safe to
// call again.
void RegisterTypes();

}  // namespace Client::ui
