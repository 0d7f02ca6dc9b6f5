#pragma once
// Log lines of the UI layer, routed to the engine log.
#include <string>

namespace engine::ui {
void LogError(const std::string& message);
void LogWarning(const std::string& message);
}  // namespace engine::ui
