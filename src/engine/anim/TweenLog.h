#pragma once
// Where the tween engine reports a callback or setter that threw.

#include <exception>
#include <string_view>

namespace engine {

void ReportTweenError(std::string_view where, const std::exception& error);

}  // namespace engine
