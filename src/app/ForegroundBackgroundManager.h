#pragma once
// Remembers when the app went to the background and sends the login again
// after a stay of more than five hours. A resume without a pause before it,
// or with the wall clock set back since the pause, counts as no stay.

#include <cstdint>
#include <optional>

#include "core/SingletonComponent.h"

namespace Client {

class ForegroundBackgroundManager : public SingletonComponent<ForegroundBackgroundManager> {
 public:
  static constexpr float TIMECOUNT = 18000.0f;  // seconds

  void ForegroundToPause();
  void PauseToForeground();

  // The wall clock at the last pause (UTC milliseconds); none before the first pause.
  std::optional<int64_t> currdt;
};

}  // namespace Client
