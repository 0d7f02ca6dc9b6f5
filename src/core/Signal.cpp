/*
 * Keeps the log manager out of the signal template's header; InvokeSafe reports here what a
 * listener throws.
 */
#include "core/Signal.h"

#include "base/LogManager.h"

namespace Client::detail {

void LogSignalException(const std::exception& e) { LogManager::LogException(e); }

void LogSignalUnknownException() { LogManager::LogException("a signal listener threw a value that is not an exception"); }

}  // namespace Client::detail
