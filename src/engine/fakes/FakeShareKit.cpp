/*
 * Stores share and menu requests for a test to inspect, and passes the test's answers on to
 * ShareKit. Requests and answers are not tied together here: the test supplies the request id
 * itself.
 */
#include "engine/fakes/FakeShareKit.h"

#include <utility>

namespace engine {

void FakeShareKit::ShareContent(int reqID, SharePlatformType platform, const ShareKitContent& content) {
  // Copies the mini-program parameters, so a later SetMiniProgram does not alter shares already
  // recorded.
  shares_.push_back({reqID, platform, content, miniProgram_});
}

void FakeShareKit::ShowPlatformList(int reqID, const std::vector<SharePlatformType>& platforms,
                                    const ShareKitContent& content, Vec2 popoverPoint) {
  menus_.push_back({reqID, platforms, content, popoverPoint});
}

bool FakeShareKit::IsClientValid(SharePlatformType platform) {
  checks_.push_back(platform);
  // A platform missing from the table counts as not installed.
  auto it = installed_.find(platform);
  return it != installed_.end() && it->second;
}

void FakeShareKit::RaiseResult(int reqID, ShareResponseState state, SharePlatformType platform,
                               ShareResultTable result) {
  ShareKit::Report(reqID, state, platform, std::move(result));
}

void FakeShareKit::Clear() {
  shares_.clear();
  menus_.clear();
  checks_.clear();
  installed_.clear();
  miniProgram_ = {};
}

}  // namespace engine
