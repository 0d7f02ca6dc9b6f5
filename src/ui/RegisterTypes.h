#pragma once

namespace Client::ui {

// Registers the window framework's components under their full names
// ("Client.WWindow", "Client.DialogBox", ...) with the fields templates set,
// and installs the windows that show the request layer's toasts and busy
// indicator. The engine's UI and motion types are registered by their own
// layers. Safe to call again.
void RegisterTypes();
// The types alone (once until the registry is cleared): a host that registers them
// late (TypeGroups::Defer) installs the request feedback at once.
void RegisterTypesOnly();

}  // namespace Client::ui
