/*
 * Measures the stay in UTC milliseconds and compares it in seconds; a stay of exactly TIMECOUNT
 * sends nothing, one millisecond more sends the login.
 */
#include "app/ForegroundBackgroundManager.h"

#include "core/utils/LocalDateTime.h"
#include "net/messages/CommonNetRequest.h"

namespace Client {

void ForegroundBackgroundManager::ForegroundToPause() { currdt = LocalTime::NowUtcMillis(); }

void ForegroundBackgroundManager::PauseToForeground() {
  if (!currdt) return;
  const double stay = static_cast<double>(LocalTime::NowUtcMillis() - *currdt) / 1000.0;
  if (stay > TIMECOUNT) CommonNetRequest::Singleton().REQLoginGame();
}

}  // namespace Client
