#pragma once

namespace Client::MapEditor {

// Registers the editor's components under their full names
// ("Client.MapEditor.MapContainer", ...) and the game types the editor scene
// builds on: the actor kinds and their views, the window framework and the
// coding window. Safe to call again.
void RegisterTypes();

}  // namespace Client::MapEditor
