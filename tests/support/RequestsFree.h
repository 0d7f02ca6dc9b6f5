#pragma once
// Whether every call of the client's request layer has ended (its answer
// handled): what a test pumps frames for before it looks at the outcome.

#include "net/NHttp.h"
#include "net/NLoader.h"

namespace Client::test {

inline bool AllFree() {
  for (auto& w : Framework::NLoader::requests)
    if (w->state() != Framework::NHttp::REQUEST_STATE::FREE) return false;
  return true;
}

}  // namespace Client::test
