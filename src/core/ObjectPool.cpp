/*
 * Keeps the logging call outside the pool template, whose header then needs no log include.
 */
#include "core/ObjectPool.h"

#include "base/LogManager.h"

namespace Client::Framework::detail {

void LogRepeatedRelease() {
  LogManager::LogError("Internal error. Trying to destroy object that is already released to pool.");
}

}  // namespace Client::Framework::detail
