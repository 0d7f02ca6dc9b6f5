#pragma once

namespace Client::MapEditor::UI {

// Registers the editor's panels with their scene fields and bound handlers.
void RegisterTypes();

}  // namespace Client::MapEditor::UI
