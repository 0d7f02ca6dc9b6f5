#pragma once
// The log levels of both log facades (the engine's levels) and their names,
// which are also the names of the log files.

#include <string>

#include "engine/scene/Log.h"

using LogLevel = engine::LogType;

namespace Client {
using LogLevel = engine::LogType;
}

// "Error", "Assert", "Warning", "Log", "Exception"; "" for any other value.
std::string LogLevelName(LogLevel level);
