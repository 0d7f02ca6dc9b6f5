/*
 * Forwards both severities to Log, sparing callers the Log.h include.
 */
#include "engine/ui/UiLog.h"

#include "engine/scene/Log.h"

namespace engine::ui {
void LogError(const std::string& message) { Log::Error(message); }
void LogWarning(const std::string& message) { Log::Warning(message); }
}  // namespace engine::ui
