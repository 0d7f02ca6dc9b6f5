#pragma once
// A small plain record of a user's sign; not stored by DataManager.

#include <cstdint>
#include <string>

namespace Client {

struct RecordData {
  int32_t userId = -1;
  std::string recordSign;
};

}  // namespace Client
