#pragma once
// The application object of the scene "Start", kept for the whole run. At
// creation it sets the process-wide switches and starts the loading
// animation. Frame 1 (input blocked): the configuration, the text tables, the
// window root and the stored records. Frame 2 (input released): the client
// manager and the resource-load window, whose end runs the version check and
// then a pending system prompt, the login-game request or the begin window.
// From frame 3 on: the main loop, then the back key. An exception in a frame
// is logged and the next frame runs as usual.

#include <memory>

#include "app/ClientManager.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {
class Transform;
}

namespace Client {

class ClientApp : public engine::SceneBehaviour {
 public:
  static constexpr const char* kLoadingAnim = "LoadingAnim/LoadingAnim";
  static constexpr const char* kAnimationFolder = "Kelmarks/Animation/";

  void OnCreate() override;
  void OnFrame() override;
  void OnApplicationPause(bool bPause) override;
  void OnApplicationQuit() override;

  void InitBeforeDownload();
  void InitAfterDownload();
  void StartGameCheck();
  void ClientManagerUpdate();
  engine::Routine LoadingAim();
  static void StartLoadingAnim(engine::Transform* aniParent);
  // After a successful version check: the queued system prompt, else the
  // login-game request for a stored login, else the begin window.
  static void AfterVersionCheck();

  ClientManager* clientManager() const { return m_sClientManager.get(); }

  bool m_bInitedBeforeDownload_ = false;
  bool m_bInitedAfterDownload_ = false;
  std::unique_ptr<ClientManager> m_sClientManager;
};

}  // namespace Client
