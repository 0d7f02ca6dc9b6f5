#pragma once
// The launch layer's service registry: it makes and holds the services that
// the start-up objects and the script package share, so each exists once per
// process: the script host (with the delegate adapter of the method name),
// the resumable downloader (its own process-wide instance), the launch
// configuration, the asset map (its only owner: RAssetMap::Singleton
// asks the registry), the frame timers, the socket client
// (SocketClient::Singleton), the native web-view facade and the launch
// version record.
//
// Init runs on the main thread, once per start component: the first call makes
// the services; a later one keeps them (the script host keeps its adapter) and
// empties the timers. A method name with no adapter class is logged and stops
// Init at once: the registry keeps only the services made before.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/TimerManager.h"
#include "net/socket/SocketClient.h"
#include "platform/NativeInterface.h"
#include "platform/NativeWebView.h"
#include "resource/RAssetMap.h"
#include "startup/LaunchConfig.h"
#include "startup/LaunchVersion.h"
#include "startup/MethodManager.h"

class DownLoadManager;

class SingleManager {
 public:
  // The instance, made on first use (safe from any thread).
  static SingleManager& Singleton();

  void Init(const std::string& methodName);

  // Null before the first Init.
  MethodManager* GetMethodManager() { return mMethodManager.get(); }
  DownLoadManager* GetDownLoadManager() { return mDownLoadManager; }
  LaunchConfig* GetGameConfig() { return mGameConfig.get(); }
  TimerManager* GetTimeManager() { return mTimerManager.get(); }
  SocketClient* GetSocketClient() { return mSocketClient.get(); }
  NativeWebView* GetNativeWebView() { return mNativeWebView.get(); }
  LaunchVersion* GetVersion() { return mClientVersion.get(); }
  // The asset map, made empty on first request.
  RAssetMap& GetRAssetMap();

  // The socket client's per-frame step and its end (the script-host component
  // calls them); nothing before the first Init.
  void UpdateSocketClient();
  void DestroySocketClient();

  SingleManager(const SingleManager&) = delete;
  SingleManager& operator=(const SingleManager&) = delete;

 private:
  SingleManager() = default;
  ~SingleManager();

  static std::mutex SyncRoot;

  std::unique_ptr<MethodManager> mMethodManager;
  DownLoadManager* mDownLoadManager = nullptr;  // not owned: the downloader's own instance
  std::unique_ptr<LaunchConfig> mGameConfig;
  std::unique_ptr<TimerManager> mTimerManager;
  std::unique_ptr<RAssetMap> mAssetMap;
  std::unique_ptr<NativeWebView> mNativeWebView;
  std::unique_ptr<LaunchVersion> mClientVersion;
  // Last: it goes first, while the timers still exist.
  std::unique_ptr<SocketClient> mSocketClient;
};
