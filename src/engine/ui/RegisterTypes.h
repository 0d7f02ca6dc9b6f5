#pragma once

namespace engine::ui {

// Registers the UI components, their fields and events under their plain class
// names ("Image", "Button", ...) so that templates and scenes can build them, and
// tells images how large a sprite is.
void RegisterTypes();

}  // namespace engine::ui
