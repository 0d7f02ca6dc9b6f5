/*
 * Sends share requests to the installed backend and brings its answers back to the scene. A
 * request takes a new id, goes to the backend and returns the id at once; the answer comes
 * separately through Report, which posts it to the engine. Since each live component's handler
 * gets the answer, a handler has to compare the id to know whether the request was its own.
 */
#include "engine/kits/ShareKit.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

class NoShareKit final : public IShareKit {
 public:
  void ShareContent(int, SharePlatformType, const ShareKitContent&) override { Log::Warning("no share kit"); }
  void ShowPlatformList(int, const std::vector<SharePlatformType>&, const ShareKitContent&, Vec2) override {
    Log::Warning("no share kit");
  }
  bool IsClientValid(SharePlatformType) override { return false; }
  void SetMiniProgram(const ShareMiniProgram&) override {}
};

std::mutex g_mutex;
std::shared_ptr<IShareKit> g_kit;
std::atomic<int> g_nextReqID{0};

std::shared_ptr<IShareKit> Current() {
  static auto none = std::make_shared<NoShareKit>();
  std::lock_guard lock(g_mutex);
  return g_kit ? g_kit : none;
}

}  // namespace

IShareKit& ShareKit::Backend() { return *Current(); }

void ShareKit::Install(std::shared_ptr<IShareKit> kit) {
  std::lock_guard lock(g_mutex);
  g_kit = std::move(kit);
}

void ShareKit::Report(int reqID, ShareResponseState state, SharePlatformType platform, ShareResultTable result) {
  // The answer is captured by value because the task runs after this call has returned. Components
  // are looked up inside the task, so those alive at delivery count, not those alive at the
  // request.
  Engine::PostToCurrent([reqID, state, platform, result = std::move(result)] {
    std::vector<Ref<ShareKit>> kits;
    for (ShareKit* kit : SceneObject::FindObjectsOfType<ShareKit>()) kits.emplace_back(kit);
    for (const Ref<ShareKit>& kit : kits) {
      if (!kit) continue;  // a handler before it destroyed this one
      // A copy: the handler may replace itself.
      ShareResultHandler handler = kit->shareHandler;
      if (handler) handler(reqID, state, platform, result);
    }
  });
}

// One counter serves all components, so their ids do not collide; the first is 1.
int ShareKit::NextReqID() { return ++g_nextReqID; }

int ShareKit::ShareContent(SharePlatformType platform, const ShareKitContent& content) {
  // Taken before the backend is called, since the backend needs the id to report its answer.
  int reqID = NextReqID();
  Current()->ShareContent(reqID, platform, content);
  return reqID;
}

int ShareKit::ShowPlatformList(const std::vector<SharePlatformType>& platforms, const ShareKitContent& content,
                               Vec2 popoverPoint) {
  int reqID = NextReqID();
  Current()->ShowPlatformList(reqID, platforms, content, popoverPoint);
  return reqID;
}

bool ShareKit::IsClientValid(SharePlatformType platform) { return Current()->IsClientValid(platform); }

void ShareKit::SetMiniProgram(const ShareMiniProgram& miniProgram) { Current()->SetMiniProgram(miniProgram); }

}  // namespace engine
