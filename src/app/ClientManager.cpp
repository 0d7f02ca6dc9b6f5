/*
 * Connects the process-wide managers to the frame. The constructor looks them up and initialises
 * some of them, MainLoop runs the virtual steps with the frame's milliseconds, and Destroy winds
 * things down at quit. The manager pointers are static and borrowed: all instances share them, and
 * nothing here deletes what they point to.
 */
#include "app/ClientManager.h"

#include "account/pay/PayIntegration.h"
#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "core/Scene.h"
#include "core/TimeTaskManager.h"
#include "core/TimerManager.h"
#include "net/NHttp.h"
#include "platform/Platform.h"
#include "resource/AudioManager.h"
#include "ui/PromptManager.h"
#include "ui/UIManager.h"

namespace Client {

ClientManager::ClientManager(engine::SceneObject*) {
  m_DataManager_ = &DataManager::Singleton();
  LogManager::Log(m_DataManager_ ? "m_DataManager Initial OK!" : "m_DataManager Initial Error !");
  m_UIManager_ = &UIManager::Singleton();
  if (m_UIManager_) {
    m_UIManager_->Init();
    LogManager::Log("UIManager Initial OK!");
  } else {
    LogManager::LogError("UIManager Initial Error!");
  }
  m_Scene_ = &Scene::Singleton();
  if (m_Scene_) LogManager::Log("Scene Initial OK");
  else LogManager::LogError("Scene Initial Error!");
  // Null is not fatal here, as TickAudio looks the manager up again each frame.
  m_AudioManager_ = AudioManager::Singleton();
  if (m_AudioManager_) LogManager::Log("AudioManager Initial OK");
  else LogManager::LogError("AudioManager Initial Error!");
  PayIntegration::Singleton().Init();
  PromptManager::Singleton().Init();
  const std::string proxy = Platform::GetURLConnection();
  if (!proxy.empty()) Framework::NHttp::SetProxy(proxy);
}

// Gives whole milliseconds only: 1/45 s is 22.2 ms and becomes 22, and a frame shorter than 1 ms
// becomes 0.
int64_t ClientManager::FrameMillis(float deltaTimeSeconds) {
  const float ms = deltaTimeSeconds * 1000.0f;
  return static_cast<int64_t>(ms);
}

void ClientManager::MainLoop(int64_t ms) {
  try {
    TickTimers();
    TickScene(ms);
    TickAudio(ms);
    TickData(ms);
    TickTimeTasks();
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

void ClientManager::TickTimers() {
  if (TimerManager* timers = TimerManager::Singleton()) timers->Update();
}

void ClientManager::TickScene(int64_t ms) {
  if (m_Scene_) m_Scene_->Tick(ms);
}

void ClientManager::TickAudio(int64_t ms) {
  // The sound manager is a scene component: it may have gone with its object.
  m_AudioManager_ = AudioManager::Singleton();
  if (m_AudioManager_) m_AudioManager_->Tick(ms);
}

void ClientManager::TickData(int64_t ms) {
  if (m_DataManager_) m_DataManager_->Tick(ms);
}

void ClientManager::TickTimeTasks() { TimeTaskManager::Tick(); }

void ClientManager::Destroy() {
  if (m_UIManager_) {
    m_UIManager_->CleanCurSceneWindow();
    m_UIManager_ = nullptr;
  }
  // Nulling the pointer makes a later TickData, or a second Destroy, pass over it.
  if (m_DataManager_) {
    m_DataManager_->Clear();
    m_DataManager_ = nullptr;
  }
  // Compares addresses before using the stored pointer, since the audio object may have gone after
  // the last TickAudio and the pointer would then dangle.
  if (m_AudioManager_ && AudioManager::Singleton() == m_AudioManager_) m_AudioManager_->StopAll(false);
  m_AudioManager_ = nullptr;
}

}  // namespace Client
