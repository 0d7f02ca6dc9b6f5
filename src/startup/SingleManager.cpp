#include "startup/SingleManager.h"

#include <atomic>

std::mutex SingleManager::SyncRoot;

namespace {
std::atomic<SingleManager*> s_Instance{nullptr};
}  // namespace

SingleManager& SingleManager::Singleton() {
  SingleManager* instance = s_Instance.load(std::memory_order_acquire);
  if (instance) return *instance;
  std::lock_guard lock(SyncRoot);
  instance = s_Instance.load(std::memory_order_relaxed);
  if (!instance) {
    static SingleManager storage;  // lives to the end of the process
    instance = &storage;
    s_Instance.store(instance, std::memory_order_release);
    RAssetMap::set_provider([]() -> RAssetMap& { return SingleManager::Singleton().GetRAssetMap(); });
  }
  return *instance;
}

SingleManager::~SingleManager() {
  if (SocketClient::Singleton() == mSocketClient.get()) SocketClient::SetRegistryInstance(nullptr);
  if (TimerManager::Singleton() == mTimerManager.get()) TimerManager::SetRegistryInstance(nullptr);
}

RAssetMap& SingleManager::GetRAssetMap() {
  if (!mAssetMap) mAssetMap = std::make_unique<RAssetMap>();
  return *mAssetMap;
}

void SingleManager::Init(const std::string& /*methodName*/) {
  if (!mGameConfig) mGameConfig = std::make_unique<LaunchConfig>();
  GetRAssetMap();
  if (mTimerManager) {
    TimerManager::Clear();
  } else {
    mTimerManager = std::make_unique<TimerManager>();
    TimerManager::SetRegistryInstance(mTimerManager.get());
  }
  if (!mSocketClient) {
    mSocketClient = std::make_unique<SocketClient>();
    mSocketClient->SetMethodNameSource([this] { return GetMethodName(); });
    SocketClient::SetRegistryInstance(mSocketClient.get());
  }
}
