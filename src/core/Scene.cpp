/*
 * Runs a scene switch in a fixed order: unload, reset of the flags, creation of the scene object,
 * hand-over to the loader. The loader then starts the preloads, whose completions set two flags.
 * The main loop's tick turns both into the started flag, on which the loader waits before it ends
 * the load; only then does the scene object tick.
 */
#include "core/Scene.h"

#include <exception>

#include "base/LogManager.h"
#include "core/CoreServices.h"
#include "core/LoaderManager.h"
#include "core/utils/StringUtils.h"
#include "engine/base/TypeRegistry.h"

namespace Client {

std::string SceneTypeName(SceneType type) {
  switch (type) {
    case SceneType::Start: return "Start";
    case SceneType::Begin: return "Begin";
    case SceneType::Coding: return "Coding";
    case SceneType::Login: return "Login";
    case SceneType::Splash: return "Splash";
    case SceneType::Live: return "Live";
  }
  return std::to_string(static_cast<int>(type));
}

std::string Scene::SceneClassName(const std::string& sceneName) {
  return StringUtils::LinkText({"Client.", sceneName, "Scene"});
}

void Scene::EnterScene(SceneType sceneType, Action loadEndDelegate, SceneParam param) {
  // One switch at a time: a second one (a server answer can ask for it) would
  // take a second input block that the first load never gives back.
  if (LoaderManager* loader = LoaderManager::Singleton(); loader && loader->IsLoading()) {
    LogManager::LogWarning("EnterScene " + SceneTypeName(sceneType) + " refused: the scene switch to " +
                           m_SceneName_ + " is loading");
    return;
  }
  try {
    UnLoadScene();
    Init(sceneType, std::move(param));
    LoadScene(std::move(loadEndDelegate));
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

void Scene::UnLoadScene() {
  // The member is null before Clear runs, so a call back into this class finds no scene object.
  // The object is destroyed before the resources are released.
  std::unique_ptr<SceneInterface> held = std::move(m_SealedScene_);
  m_SceneName_.clear();
  if (held) held->Clear();
  m_SceneParam_.clear();
  held.reset();
  if (CoreServices* services = CoreServices::Get()) services->ReleaseSceneResources();
}

void Scene::Init(SceneType sceneType, SceneParam param) {
  m_SceneName_ = SceneTypeName(sceneType);
  m_SceneParam_ = std::move(param);
  m_LoadUIEnd_ = false;
  m_LoadObjectEnd_ = false;
  m_SceneStart_ = false;
  m_LoadingEnd_ = false;
  // Preload callbacks capture this number: one started in switch 4 that completes during switch 5
  // sets no flag.
  ++m_Switch_;
}

void Scene::LoadScene(Action endDelegate) {
  // A null object does not stop the switch: both preloads then count as done at once.
  m_SealedScene_ = engine::TypeRegistry::Get().Create<SceneInterface>(SceneClassName(m_SceneName_));
  if (m_SealedScene_) m_SealedScene_->SetParam(m_SceneParam_);
  LoaderManager* loader = LoaderManager::Singleton();
  if (!loader) throw std::runtime_error("Scene.LoadScene: no LoaderManager");
  loader->BeginLoad(std::move(endDelegate));
}

void Scene::PreLoadUI(engine::SceneBehaviour*) {
  if (!m_SealedScene_) {
    m_LoadUIEnd_ = true;
    return;
  }
  const uint64_t current = m_Switch_;
  m_SealedScene_->PreLoadUI([this, current] {
    if (current == m_Switch_) m_LoadUIEnd_ = true;
  });
}

void Scene::PreLoadObject(engine::SceneBehaviour*) {
  if (!m_SealedScene_) {
    m_LoadObjectEnd_ = true;
    return;
  }
  const uint64_t current = m_Switch_;
  m_SealedScene_->PreLoadObj([this, current] {
    if (current == m_Switch_) m_LoadObjectEnd_ = true;
  });
}

void Scene::OnLoadingEnd() {
  // Runs before the flag is set, so when LoadEnd throws, the load does not count as ended and the
  // scene does not tick.
  if (m_SealedScene_) m_SealedScene_->LoadEnd();
  m_LoadingEnd_ = true;
}

void Scene::Tick(int64_t deltaTimeInMillisecond) {
  // The loader polls this flag through SceneLoadEnd, so a load cannot finish unless the main loop
  // keeps ticking here.
  if (m_LoadUIEnd_ && m_LoadObjectEnd_ && !m_SceneStart_) m_SceneStart_ = true;
  if (m_SceneStart_ && m_LoadingEnd_ && m_SealedScene_) m_SealedScene_->Tick(deltaTimeInMillisecond);
}

void Scene::Reset() {
  m_SealedScene_.reset();
  m_SceneName_.clear();
  m_SceneParam_.clear();
  m_LoadUIEnd_ = m_LoadObjectEnd_ = m_SceneStart_ = m_LoadingEnd_ = false;
  // Completions still pending from before the reset no longer match and leave the cleared flags
  // alone.
  ++m_Switch_;
}

}  // namespace Client
