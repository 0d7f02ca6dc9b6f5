/*
 * Brings the game from process start to its first playable scene. OnCreate readies the bundles and
 * hooks the log; OnStart then initialises data and kits and asks for the loading-screen bundles.
 * The end of that load reaches OnEnd, which switches scene, while the camera is fitted without
 * waiting for it.
 */
#include "startup/ClientInit.h"

#include "config/Global.h"
#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "core/SceneType.h"
#include "engine/device/Screen.h"
#include "engine/kits/AnalyticsKit.h"
#include "engine/kits/CrashKit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "resource/RBundle.h"
#include "resource/ResourceLoader.h"
#include "startup/ClientVersion.h"
#include "startup/SingleManager.h"

namespace Client {

namespace {
// Handle of the registered receiver, 0 for none; at namespace scope it outlives the component that
// set it.
int g_logListener = 0;
}

void ClientInit::OnCreate() {
  RBundle::Singleton().Init();
  // One receiver for the rest of the run (a later first scene replaces it).
  if (g_logListener) engine::Log::RemoveListener(g_logListener);
  g_logListener = engine::Log::AddListener(
      [](const engine::LogEntry& e) { HandleLog(e.message, e.stack, e.type); });
}

// Static, so the registered lambda captures no component and stays callable after this one is
// destroyed.
void ClientInit::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
  if (type != engine::LogType::Exception) return;
  engine::CrashKit::ReportException(std::string(kExceptionPrefix) + logString, logString, stackTrace);
}

void ClientInit::OnStart() {
  DataManager::Singleton().Init();
  SingleManager::Singleton().Init(Global::strMethodName);
  engine::CrashKit::ConfigDefault(Global::Channel(), ClientVersion::GetVersion(), "", 0);
  engine::CrashKit::ConfigDebugMode(false);
  engine::CrashKit::InitWithAppId(kCrashAppId);
  engine::AnalyticsKit::Start(kAnalyticsAppKey, Global::Channel());
  engine::CrashKit::EnableExceptionHandler();
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_APP_STAR);
  // The load may finish after this component is gone, so the callback tests self before touching
  // any field.
  engine::Ref<ClientInit> self(this);
  if (ResourceLoader* loader = ResourceLoader::Singleton()) {
    loader->LoadDynamicBundles({BundleType::loading}, [self] {
      if (!self) return;
      self->resourceLoadEnd = true;
      self->bAnimEnd = true;
      self->OnEnd(true, true);
    });
  } else {
    // Without a loader no callback would ever come, so the scene change is made here instead of
    // leaving the game on the first scene.
    LogManager::LogError("ClientInit: no resource loader; the scene Start is loaded at once");
    OnEnd(true, true);
  }
  if (engine::Camera* camera = engine::Camera::main()) FitCamera(*camera, engine::Screen::width(), engine::Screen::height());
}

// Decides from its arguments alone: the two fields are not read, so a call with one false is not
// remembered for the next.
void ClientInit::OnEnd(bool animEnd, bool resourceEnd) {
  if (animEnd && resourceEnd) engine::Engine::Get().scenes().LoadScene(SceneTypeName(SceneType::Start));
}

void ClientInit::FitCamera(engine::Camera& camera, int width, int height) {
  if (height <= 0) return;
  // Whole-number division: 1920x1080 gives 1 and keeps 5.4, 2400x1080 gives 2 and goes on to size
  // 4.32 and y = -0.72. Past this test width is at least twice a positive height, so the division
  // by width below cannot meet zero.
  const int ratio = width / height;
  if (ratio < 2) {
    camera.set_orthographicSize(5.4f);
    return;
  }
  const float size = static_cast<float>(height) * 9.6f / static_cast<float>(width);
  camera.set_orthographicSize(size);
  engine::Vec3 p = camera.transform().position();
  p.y = 5.4f - size - 1.8f;
  camera.transform().set_position(p);
}

}  // namespace Client
