/*
 * Turns an exception caught by the tween engine into a log entry that carries "tween " and the
 * given place.
 */
#include "engine/anim/TweenLog.h"

#include <string>

#include "engine/scene/Log.h"

namespace engine {

void ReportTweenError(std::string_view where, const std::exception& error) {
  Log::Exception(error, "tween " + std::string(where));
}

}  // namespace engine
