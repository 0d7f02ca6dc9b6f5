#pragma once
// The shared object cache: objects made from downloads (chiefly the textures
// of downloaded pictures), kept by the StringHashCode of their URL with a use
// count, so that users of one URL share one object. Every 60 s of game time a
// collection looks at the cache; once it holds 50 entries or more it destroys
// the entries whose count is 0 or below and asks for unused assets to be
// released. Nothing in the client calls Release, so counts fall only through
// the script package's calls. Main thread.
//
//   ResourceManager::Set(url, texture);                      // count 1
//   auto* t = ResourceManager::Get<engine::Texture2D>(url);  // count + 1

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/TimeLine.h"
#include "core/utils/TSingleton.h"
#include "engine/base/Object.h"

namespace Client::Framework {

class ResourceManager : public TSingleton<ResourceManager> {
 public:
  static constexpr size_t kCollectThreshold = 50;
  static constexpr int kCollectIntervalSeconds = 60;

  static void Set(const std::string& url, std::shared_ptr<engine::Object> o);
  // The cached object as T (null for another kind: the count has risen all the same).
  template <class T>
  static T* Get(const std::string& url) {
    return dynamic_cast<T*>(GetObject(url));
  }
  static engine::Object* GetObject(const std::string& url);
  static std::shared_ptr<engine::Object> GetShared(const std::string& url);
  static void Release(const std::string& url);
  static void Remove(const std::string& url);
  static void Remove(int32_t key);
  static void Collect();
  static void Dispose();

  // For tests: entries, a key's count (nothing when unknown), and how often
  // unused assets were released.
  static size_t Count();
  static std::optional<int32_t> ReferenceOf(const std::string& url);
  static int unusedAssetReleases() { return Singleton().mUnusedReleases; }
  // Called when a collection releases unused assets (the engine's release).
  std::function<void()> releaseUnusedAssets;

 private:
  friend class TSingleton<ResourceManager>;
  ResourceManager();
  void OnTimeCollect(TimeLine& timeLine);
  void CollectUnused();
  void RemoveKey(int32_t key);

  std::map<int32_t, int32_t> mReference;
  std::map<int32_t, std::shared_ptr<engine::Object>> mResource;
  std::shared_ptr<TimeLine> mTimeLine;
  int mUnusedReleases = 0;
  bool mDisposed = false;
};

}  // namespace Client::Framework
