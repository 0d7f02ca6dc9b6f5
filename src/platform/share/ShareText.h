#pragma once
// The share texts' patterns: "{0}".."{9}" replaced by the arguments' texts (a
// placeholder without an argument by nothing); every other character kept.

#include <string>
#include <string_view>
#include <vector>

namespace Client {

std::string FillShareText(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace Client
