#pragma once
// The launch layer's service registry: it makes and holds the services that
// the start-up objects and the script package share, so each exists once per
// process. This holds the launch configuration, the frame timers, the asset
// map (its only owner: RAssetMap::Singleton asks the registry) and the socket
// client (SocketClient::Singleton); the other launch services join it as they
// are built.
//
// Init runs on the main thread, once per start component: the first call makes
// the services, a later one keeps the configuration and empties the timers.

#include <memory>
#include <mutex>
#include <string>

#include "config/LaunchConfig.h"
#include "core/TimerManager.h"
#include "net/socket/SocketClient.h"
#include "resource/RAssetMap.h"

class SingleManager {
 public:
  // The instance, made on first use (safe from any thread).
  static SingleManager& Singleton();

  void Init(const std::string& methodName);

  // Null before the first Init.
  LaunchConfig* GetGameConfig() { return mGameConfig.get(); }
  TimerManager* GetTimeManager() { return mTimerManager.get(); }
  SocketClient* GetSocketClient() { return mSocketClient.get(); }
  // The asset map, made empty on first request.
  RAssetMap& GetRAssetMap();

  SingleManager(const SingleManager&) = delete;
  SingleManager& operator=(const SingleManager&) = delete;

 private:
  SingleManager() = default;
  ~SingleManager();

  static std::mutex SyncRoot;

  // The loaded script package's name ("" while there is none).
  std::string GetMethodName() const { return std::string(); }

  std::unique_ptr<LaunchConfig> mGameConfig;
  std::unique_ptr<TimerManager> mTimerManager;
  std::unique_ptr<RAssetMap> mAssetMap;
  // Last: it goes first, while the timers still exist.
  std::unique_ptr<SocketClient> mSocketClient;
};
