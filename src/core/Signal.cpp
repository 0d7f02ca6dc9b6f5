#include "core/Signal.h"

#include "config/LogManager.h"

namespace Client::detail {

void LogSignalException(const std::exception& e) { LogManager::LogException(e); }

}  // namespace Client::detail
