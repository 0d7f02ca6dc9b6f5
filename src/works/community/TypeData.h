#pragma once
// The parameter of the more-list window: which section and its title.

#include <string>

namespace Client::Works {

enum class DIYWCTYPE : int { Recommended = 0, NewPro = 1, Rank = 2 };

struct TypeData {
  DIYWCTYPE dIYWCTYPE = DIYWCTYPE::Recommended;
  std::string name;
};

}  // namespace Client::Works
