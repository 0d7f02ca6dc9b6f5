#include "core/LoaderManager.h"

#include <exception>

#include "base/LogManager.h"
#include "core/CoreServices.h"
#include "core/Scene.h"
#include "core/utils/ToolsCore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace Client {

void LoaderManager::InitValue() {
  m_Time_ = 0;
  m_LoadEndEvent_ = nullptr;
  m_CalledIsDone_ = false;
  m_LoadingStart = false;
  m_LoadingEnd_ = false;
  m_PreloadObj_ = false;
  m_PreloadUI_ = false;
  m_ProcessSpeed_ = 0.3f;
  m_Pre_Value = 0;
  SingletonComponent::Init();
}

void LoaderManager::BeginLoad(Action loadendAction) {
  set_enabled(true);
  InitValue();
  m_LoadEndEvent_ = std::move(loadendAction);
  ToolsCore::ResetTimeScale();
  CoreServices* services = CoreServices::Get();
  if (services) services->SetInputEnabled(this, false);
  m_HoldsInput_ = true;
  try {
    std::function<void()> start = [this] {
      m_LoadingStart = true;
      if (CoreServices* s = CoreServices::Get()) s->CleanSceneWindows();
      engine::Engine::Get().scenes().LoadScene(Scene::Singleton().SceneName());
    };
    if (!services || !services->ShowLoadingWindow(kLoadingWindow, start)) {
      // Without the window nobody would run the start action: the switch goes on without it.
      LogManager::LogError(std::string("the loading window is missing: loading without it, path=") + kLoadingWindow);
      start();
    }
  } catch (...) {
    // A switch that fails here would keep input blocked and the loading window
    // up for good: undo both, then let the switch log the error.
    AbortLoad();
    throw;
  }
}

void LoaderManager::ReleaseInput() {
  if (!m_HoldsInput_) return;
  m_HoldsInput_ = false;
  if (CoreServices* services = CoreServices::Get()) services->SetInputEnabled(this, true);
}

void LoaderManager::AbortLoad() {
  m_LoadingEnd_ = true;
  ReleaseInput();
  try {
    if (CoreServices* services = CoreServices::Get()) services->HideLoadingWindow(kLoadingWindow);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
  set_enabled(false);
}

void LoaderManager::OnFrame() {
  const int64_t ms = static_cast<int64_t>(engine::Time::deltaTime() * 1000.0f);
  Tick(ms);
}

void LoaderManager::StartLoadUI() { Scene::Singleton().PreLoadUI(this); }

void LoaderManager::StartLoadObject() { Scene::Singleton().PreLoadObject(this); }

void LoaderManager::OperationIsDone() { engine::Engine::Get().CollectMemory(); }

void LoaderManager::Tick(int64_t deltaTimeInMillisecond) {
  if (!m_LoadingStart || m_LoadingEnd_) return;
  Scene& scene = Scene::Singleton();
  try {
    if (scene.IsLoadingEnd()) {
      OnLoadingEnd();
      return;
    }
    if (!m_CalledIsDone_ && scene.IsGetReady()) {
      m_CalledIsDone_ = true;
      OperationIsDone();
    }
    if (scene.SceneLoadEnd()) {
      if (m_Time_ < 5 || m_Pre_Value < 1.0f) {
        m_ProcessSpeed_ = m_cMaxProcessSpeed;
      } else {
        // A scene whose start fails would be asked again on every tick, with
        // input blocked for good: the load is given up instead.
        try {
          scene.OnLoadingEnd();
        } catch (...) {
          AbortLoad();
          throw;
        }
      }
    } else {
      m_ProcessSpeed_ += 0.02f;
      if (m_ProcessSpeed_ > m_cMaxProcessSpeed) m_ProcessSpeed_ = m_cMaxProcessSpeed;
    }
    if (!m_PreloadObj_ && scene.LoadUIEnd()) {
      m_PreloadObj_ = true;
      try {
        StartLoadObject();
      } catch (...) {
        AbortLoad();
        throw;
      }
    }
    if (!m_PreloadUI_) {
      m_PreloadUI_ = true;
      try {
        StartLoadUI();
      } catch (...) {
        AbortLoad();
        throw;
      }
    }
    m_Time_ += deltaTimeInMillisecond;
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
  if (m_LoadingEnd_) return;  // the load was given up above
  const float step = engine::Time::targetFrameRate() <= 30 ? 0.01f : engine::Time::deltaTime();
  m_Pre_Value = std::min(m_Pre_Value + step * m_ProcessSpeed_, 1.0f);
  AddMessage<float>("loading_progress", m_Pre_Value);
}

void LoaderManager::OnLoadingEnd() {
  Action end = std::move(m_LoadEndEvent_);
  m_LoadEndEvent_ = nullptr;
  if (end) {
    // The caller's action must not keep input blocked when it fails.
    try {
      end();
    } catch (const std::exception& e) {
      LogManager::LogException(e);
    }
  }
  m_LoadingEnd_ = true;
  engine::Engine::Get().CollectMemory();
  ReleaseInput();
  AddMessage<int>("loading_end", 0);
  set_enabled(false);
}

void LoaderManager::OnDestroyed() {
  ReleaseInput();
  SingletonComponent::OnDestroyed();
}

}  // namespace Client
