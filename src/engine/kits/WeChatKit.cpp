/*
 * Keeps one process-wide WeChat backend behind a mutex and hands out shared ownership of it, so a
 * kit that a caller already holds outlives a concurrent Install.
 */
#include "engine/kits/WeChatKit.h"

#include <mutex>

#include "engine/scene/Log.h"

namespace engine {

namespace {

class NoWeChat final : public IWeChatKit {
 public:
  bool IsClientValid() override {
    Log::Warning("no WeChat kit");
    return false;
  }
  void Authorize(Done done) override {
    Log::Warning("no WeChat kit");
    WeChatAuthorization result;
    result.error = "no WeChat kit";
    // An empty callback is accepted; otherwise the refusal is delivered before Authorize returns.
    if (done) done(result);
  }
  bool IsAuthorized() override { return false; }
  void CancelAuthorize() override {}
};

std::mutex g_mutex;
std::shared_ptr<IWeChatKit> g_kit;

}  // namespace

std::shared_ptr<IWeChatKit> WeChatKit::Get() {
  static auto none = std::make_shared<NoWeChat>();
  std::lock_guard lock(g_mutex);
  return g_kit ? g_kit : none;
}

void WeChatKit::Install(std::shared_ptr<IWeChatKit> kit) {
  std::lock_guard lock(g_mutex);
  g_kit = std::move(kit);
}

}  // namespace engine
