/*
 * Builds the one registry of launch services and wires those services to each other through
 * callbacks. The first Singleton call creates the registry and installs providers that lead the
 * asset map and web view classes back to it. Init then fills it, starting with the script host,
 * because that is the step that can fail, and ending with the socket client, whose callbacks reach
 * back to the script host and out to the host message dispatcher.
 */
#include "startup/SingleManager.h"

#include <atomic>

#include "base/LogUtils.h"
#include "platform/ClientMessageDisPatcher.h"
#include "startup/DownLoadManager.h"
#include "startup/LaunchShowLog.h"

std::mutex SingleManager::SyncRoot;

namespace {
std::atomic<SingleManager*> s_Instance{nullptr};
}  // namespace

SingleManager& SingleManager::Singleton() {
  SingleManager* instance = s_Instance.load(std::memory_order_acquire);
  if (instance) return *instance;
  std::lock_guard lock(SyncRoot);
  // Checked again under the lock: another thread may have built the instance between the first
  // load and the lock. The mutex already gives the ordering, so a relaxed load is enough.
  instance = s_Instance.load(std::memory_order_relaxed);
  if (!instance) {
    static SingleManager storage;  // lives to the end of the process
    instance = &storage;
    s_Instance.store(instance, std::memory_order_release);
    RAssetMap::set_provider([]() -> RAssetMap& { return SingleManager::Singleton().GetRAssetMap(); });
    NativeWebView::set_provider([]() { return SingleManager::Singleton().GetNativeWebView(); });
  }
  return *instance;
}

SingleManager::~SingleManager() {
  // Unregisters only the objects this registry owns, and does so before the members are destroyed,
  // so the static accessors are not left pointing at freed objects.
  if (SocketClient::Singleton() == mSocketClient.get()) SocketClient::SetRegistryInstance(nullptr);
  if (TimerManager::Singleton() == mTimerManager.get()) TimerManager::SetRegistryInstance(nullptr);
}

RAssetMap& SingleManager::GetRAssetMap() {
  if (!mAssetMap) mAssetMap = std::make_unique<RAssetMap>();
  return *mAssetMap;
}

void SingleManager::Init(const std::string& methodName) {
  if (!mMethodManager) {
    std::unique_ptr<IMethodAdapter> adapter;
    if (!methodName.empty()) {
      adapter = MakeMethodAdapter(methodName);
      if (!adapter) {
        // An unknown name stops here: no service is made or refreshed.
        LogUtils::LogError("There is no class named " + methodName + "MethodAdapter");
        return;
      }
    }
    // An empty method name gets here with a null adapter and is accepted. After an unknown name
    // mMethodManager stays null, so a later Init can try again; once it is set, later names are
    // ignored.
    mMethodManager = std::make_unique<MethodManager>(std::move(adapter));
  }
  // The resumable downloads: made at the first initialisation, their table emptied at a later one.
  if (mDownLoadManager) mDownLoadManager->Clear();
  else mDownLoadManager = &DownLoadManager::Singleton();
  if (!mGameConfig) mGameConfig = std::make_unique<LaunchConfig>();
  LaunchConfig::SetLogConsoleStarter([] {
    if (LaunchShowLog* console = LaunchShowLog::Singleton()) console->Create();
  });
  GetRAssetMap();
  if (mTimerManager) {
    TimerManager::Clear();
  } else {
    mTimerManager = std::make_unique<TimerManager>();
    TimerManager::SetRegistryInstance(mTimerManager.get());
  }
  if (!mNativeWebView) mNativeWebView = std::make_unique<NativeWebView>();
  if (!mClientVersion) mClientVersion = std::make_unique<LaunchVersion>();
  if (!mSocketClient) {
    mSocketClient = std::make_unique<SocketClient>();
    // The socket client's reports name the loaded script package.
    mSocketClient->SetMethodNameSource([this] { return mMethodManager ? mMethodManager->GetMethodName() : std::string(); });
    // Looks the dispatcher up for each message, so it may appear or go away after Init; with none
    // present the message is logged instead.
    mSocketClient->SetHostReport([](const std::string& message) {
      if (ClientMessageDisPatcher* dispatcher = ClientMessageDisPatcher::Singleton()) {
        dispatcher->ClientCallBack(message);
      } else {
        LogUtils::LogError("SocketClient: no host message dispatcher for " + message);
      }
    });
    SocketClient::SetRegistryInstance(mSocketClient.get());
  }
}

void SingleManager::UpdateSocketClient() {
  if (mSocketClient) mSocketClient->Update();
}

void SingleManager::DestroySocketClient() {
  if (mSocketClient) mSocketClient->Destroy();
}
