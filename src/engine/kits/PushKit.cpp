/*
 * Passes push calls on to the one installed kit, or to a default that only logs them, with the
 * kit's slot read and replaced under a mutex.
 */
#include "engine/kits/PushKit.h"

#include <mutex>

#include "engine/scene/Log.h"

namespace engine {

namespace {

class NoPushKit final : public IPushKit {
 public:
  void initPush(const std::string& objectName) override { Log::Debug("no push kit: initPush " + objectName); }
  void setTag(const std::string& tag) override { Log::Debug("no push kit: setTag " + tag); }
};

std::mutex g_mutex;
std::shared_ptr<IPushKit> g_kit;

// Gives shared ownership, so the kit lives until the forwarded call returns even if Install
// replaces it meanwhile.
std::shared_ptr<IPushKit> Current() {
  static auto none = std::make_shared<NoPushKit>();
  std::lock_guard lock(g_mutex);
  return g_kit ? g_kit : none;
}

}  // namespace

void PushChannelBridge::initPush(const std::string& objectName) { Current()->initPush(objectName); }
void PushChannelBridge::setTag(const std::string& tag) { Current()->setTag(tag); }
IPushKit& PushChannelBridge::Get() { return *Current(); }

void PushChannelBridge::Install(std::shared_ptr<IPushKit> kit) {
  std::lock_guard lock(g_mutex);
  g_kit = std::move(kit);
}

}  // namespace engine
