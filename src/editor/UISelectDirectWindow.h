#pragma once
// The direction picker's display rule, shared with the direction test: the
// text of a relative direction.

#include <string>

namespace Client {

class IParamDirect;

class UISelectDirectWindow {
 public:
  // CONDITION_DIRECT_UP for 1, _RIGHT for 2, _DOWN for 3, _LEFT for 4; an empty text otherwise.
  static std::string GetIconText(IParamDirect* asker, int direct);
};

}  // namespace Client
