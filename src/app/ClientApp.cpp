/*
 * Steps the start-up forward from the frame callback and then runs the game's loop. Two flags
 * choose the branch in OnFrame, while LoadingAim shows the animation in a routine of its own,
 * started by OnCreate. InitAfterDownload builds the client manager and starts a chain of callbacks
 * from StartGameCheck to AfterVersionCheck. The manager is owned here and lives until
 * OnApplicationQuit.
 */
#include "app/ClientApp.h"

#include "adventure/story/UIStoryAnimWindow.h"
#include "config/GameConfig.h"
#include "base/LogManager.h"
#include "config/TextConfig.h"
#include "config/debug/ClientDebug.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "app/ForegroundBackgroundManager.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "net/messages/CommonNetRequest.h"
#include "resource/RBlueprint.h"
#include "resource/ResourceLoader.h"
#include "startup/VersionUpdateView.h"
#include "ui/LoadingWindows.h"
#include "ui/PromptManager.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client {

void ClientApp::OnCreate() {
  sceneObject().MarkSurvivesSceneLoad();
  engine::Time::set_targetFrameRate(45);
  engine::Input::set_multiTouchEnabled(false);
  if (engine::Application::isDebugBuild() && !sceneObject().GetComponent<ClientDebug>())
    sceneObject().AddComponent<ClientDebug>();
  if (LogManager* log = LogManager::Singleton()) log->set_IsShowLog(engine::Application::isDebugBuild());
  StartRoutine(LoadingAim());
}

engine::Routine ClientApp::LoadingAim() {
  co_await engine::NextFrame();
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    LogManager::LogError("ClientApp: no main camera for the loading animation");
    co_return;
  }
  engine::Transform* aniRoot = camera->transform().Find("aniRoot");
  // FitCamera sets x to 0 and gives a first size and y. StartLoadingAnim then replaces the size in
  // both of its branches, but y only on screens of 2:1 or wider.
  UIStoryAnimWindow::FitCamera(camera);
  camera->set_backgroundColor(engine::Color(0.09019608f, 0.08627451f, 0.3137255f, 1.0f));
  StartLoadingAnim(aniRoot);
}

void ClientApp::StartLoadingAnim(engine::Transform* aniParent) {
  if (engine::Camera* camera = engine::Camera::main()) {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // Integer division, so this branch begins at exactly 2:1. 2340 x 1080 gives 2, a size of 1080
    // x 8.12 / 2340 = 3.75 and y = 5 - 3.75 - 1.8 = -0.55; 1920 x 1080 gives 1 and takes the fixed
    // 4.4.
    if (height > 0 && width / height >= 2) {
      const float size = static_cast<float>(height) * 8.12f / static_cast<float>(width);
      camera->set_orthographicSize(size);
      engine::Vec3 p = camera->transform().position();
      p.y = (5.0f - size) - 1.8f;
      camera->transform().set_position(p);
    } else {
      camera->set_orthographicSize(4.4f);
    }
  }
  if (!aniParent || !RBlueprint::Instantiate(std::string(kAnimationFolder) + kLoadingAnim, aniParent))
    LogManager::LogError("ClientApp: the loading animation could not be shown");
  if (ResourceLoader* loader = ResourceLoader::Singleton()) loader->LoadStaticBundles({BundleType::bstatic}, nullptr);
}

void ClientApp::OnFrame() {
  try {
    if (!m_bInitedBeforeDownload_) {
      // Set before the work, so an exception in InitBeforeDownload is logged once and the step is
      // not repeated every frame; the next frame goes on to the second step.
      m_bInitedBeforeDownload_ = true;
      WindowRoot::SetEventSystemEnabled(this, false);
      InitBeforeDownload();
    } else if (!m_bInitedAfterDownload_) {
      m_bInitedAfterDownload_ = true;
      WindowRoot::SetEventSystemEnabled(this, true);
      InitAfterDownload();
    } else {
      // MainLoop catches standard exceptions itself, so a failing step in it does not keep the
      // back key from being read in the same frame.
      ClientManagerUpdate();
      if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) UIManager::Singleton().OnEscPress();
    }
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

void ClientApp::InitBeforeDownload() {
  GameConfig::Singleton().Init();
  TextConfig::Init();
  if (WindowRoot* root = WindowRoot::Current()) root->InitRoot();
  else LogManager::LogError("Init Window Root Error!");
  DataManager::Singleton().Init();
}

void ClientApp::InitAfterDownload() {
  // Has to exist before the check starts: its constructor initialises the PromptManager that
  // AfterVersionCheck asks.
  if (!m_sClientManager) m_sClientManager = std::make_unique<ClientManager>(&sceneObject());
  StartGameCheck();
}

void ClientApp::StartGameCheck() {
  UIResourceLoadWindow::StartLoad([] {
    DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_APP_ADDRESEND);
    VersionUpdateView::CheckUpdateVersion(&ClientApp::AfterVersionCheck);
  });
}

void ClientApp::AfterVersionCheck() {
  PromptManager& prompts = PromptManager::Singleton();
  // A pending action takes over completely: even if GetSystemAction returns an empty function,
  // neither the login request nor the begin window follows from here.
  if (prompts.PeekSystemAction()) {
    if (auto action = prompts.GetSystemAction()) action();
    return;
  }
  std::shared_ptr<PlayerSetting> setting = DataManager::Singleton().GetData<PlayerSetting>();
  if (setting && setting->hasLogin()) CommonNetRequest::Singleton().REQLoginGame();
  else UIManager::ShowWindow(VersionUpdateView::kBeginWindow);
}

void ClientApp::ClientManagerUpdate() {
  if (m_sClientManager) m_sClientManager->MainLoop(ClientManager::FrameMillis(engine::Time::deltaTime()));
}

void ClientApp::OnApplicationPause(bool bPause) {
  ForegroundBackgroundManager* manager = ForegroundBackgroundManager::Singleton();
  if (!manager) return;
  if (bPause) manager->ForegroundToPause();
  else manager->PauseToForeground();
}

void ClientApp::OnApplicationQuit() {
  if (!m_sClientManager) return;
  // Called before the reset because the manager's destructor is defaulted and would not clean the
  // windows, clear the records or stop the sounds.
  m_sClientManager->Destroy();
  m_sClientManager.reset();
}

}  // namespace Client
