#pragma once

namespace engine::kits {

// The kits' scene components (EmbeddedWebView).
void RegisterTypes();

}  // namespace engine::kits
