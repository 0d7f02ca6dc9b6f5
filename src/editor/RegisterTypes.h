#pragma once

namespace Client::Editor {

// Registers the block editor's components (block views, drag handlers, lists
// and slots, the function panel, the lock overlay, the coding window).
void RegisterTypes();

}  // namespace Client::Editor
