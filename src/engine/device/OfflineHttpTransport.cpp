/*
 * Answers each request with the same network error from a posted task, so the completion does not
 * run inside Send.
 */
#include "engine/device/OfflineHttpTransport.h"

#include <utility>

#include "engine/scene/Engine.h"

namespace engine {

int OfflineHttpTransport::Send(HttpRequest, Completion done) {
  const int id = nextId_++;
  if (done)
    Engine::PostToCurrent([done = std::move(done)] {
      HttpResponse r;
      r.networkError = true;
      r.error = kError;
      done(std::move(r));
    });
  return id;
}

}  // namespace engine
