#pragma once

namespace engine {
class TypeRegistry;
}

namespace Client::ui {

// The title bar, the toggle dressing, the display helpers and the scroll,
// dropdown, rolling-number and load-more widgets, with the fields templates set.
void RegisterHelperTypes(engine::TypeRegistry& r);

}  // namespace Client::ui
