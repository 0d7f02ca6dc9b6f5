#pragma once
// The parameter of the profile window: whose profile it shows.

#include <cstdint>
#include <string>

namespace Client {

struct PlayerInfoParam {
  std::string UserName;
  std::string UserId;
  bool IsSelf = false;
  std::string HeadPhoto;
  int32_t AbilityValue = 0;
};

}  // namespace Client
