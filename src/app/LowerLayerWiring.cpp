/*
 * Implements the core's service interface by forwarding each call to the window framework, the
 * bundle and audio stores or the blueprint loader. WireLowerLayers installs that object and passes
 * two callbacks down, so the lower layers reach Platform and CommonNetRequest without including
 * them.
 */
#include "app/LowerLayerWiring.h"

#include <any>
#include <exception>
#include <memory>

#include "base/LogManager.h"
#include "config/Global.h"
#include "config/data/GameLifeData.h"
#include "core/CoreServices.h"
#include "net/messages/CommonNetRequest.h"
#include "platform/Platform.h"
#include "resource/AudioManager.h"
#include "resource/RBlueprint.h"
#include "resource/RBundle.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client {
namespace {

// The core's scene switches and singletons over the window framework and the resource stores.
class ClientCoreServices final : public CoreServices {
 public:
  void SetInputEnabled(const void* holder, bool enabled) override {
    WindowRoot::SetEventSystemEnabled(holder, enabled);
  }
  void CleanSceneWindows() override { UIManager::Singleton().CleanCurSceneWindow(); }
  bool ShowLoadingWindow(const std::string& path, std::function<void()> start) override {
    // The start callback travels inside a std::any, so the window must take it out as exactly
    // std::function<void()>. A null window is reported as false.
    return UIManager::ShowWindow(path, std::any(std::move(start))) != nullptr;
  }
  void HideLoadingWindow(const std::string& path) override { UIManager::HideWindow(path); }
  void ReleaseSceneResources() override {
    try {
      RBundle::Singleton().UnLoadResource();
    } catch (const std::exception& e) {
      // A failed unload is logged and goes no further, so the audio below is still stopped.
      LogManager::LogException(e);
    }
    if (AudioManager* audio = AudioManager::Singleton()) audio->StopAndBreak();
  }
  engine::Transform* WindowRootTransform() override {
    WindowRoot* root = WindowRoot::Current();
    // Null when there is no current window root, which the caller must expect.
    return root ? &root->transform() : nullptr;
  }
  const engine::Blueprint* LoadTemplate(const std::string& path) override { return RBlueprint::Load(path); }
};

}  // namespace

void WireLowerLayers() {
  CoreServices::Install(std::make_unique<ClientCoreServices>());
  Global::set_ChannelSource([] { return Platform::GetChannel(); });
  GameLifeData::set_LifeInfoRequest([] { CommonNetRequest::Singleton().REQLifeTaskInfo(true); });
}

}  // namespace Client
