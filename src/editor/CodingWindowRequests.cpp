/*
 * Stands in for the server calls with a logged warning each; the two map requests then run their
 * callback before returning, so the caller's next step still happens.
 */
#include "editor/CodingWindowRequests.h"

#include "config/LogManager.h"

namespace Client::CodingWindowRequests {

void RequestToMainMap(std::function<void()> done) {
  LogManager::LogWarning("RequestToMainMap: no request catalogue yet");
  if (done) done();
}

void RequestToLevel(int section, std::function<void()> done) {
  LogManager::LogWarning("RequestToLevel " + std::to_string(section) + ": no request catalogue yet");
  if (done) done();
}

void OpenApp() { LogManager::LogWarning("REQOpenApp: no request catalogue yet"); }

// Opens no window and returns false, so the hide callback is dropped without being run.
bool WebTutorial(int, int, const std::string&, std::function<void(WWindow*)>) {
  LogManager::LogWarning("REQWebTutorial: no request catalogue yet");
  return false;
}

}  // namespace Client::CodingWindowRequests
