#pragma once

namespace Client::ui {

// Registers the window framework's components under their full names
// ("Client.WWindow", "Client.DialogBox", ...) with the fields templates set.
// Also registers the engine's tween and skeleton components when nothing has
// registered them yet. Safe to call again.
void RegisterTypes();

}  // namespace Client::ui
