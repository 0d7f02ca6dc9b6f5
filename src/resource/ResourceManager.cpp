/*
 * Keeps objects in two maps under one hashed key: mReference holds the counts and decides whether
 * an entry exists, mResource holds the objects. Set adds an entry, GetShared and Release move its
 * count, and it leaves both maps through Remove, a collection or Dispose. The public methods reach
 * the instance through Singleton(), the private ones work on this.
 */
#include "resource/ResourceManager.h"

#include <optional>
#include <vector>

#include "base/LogManager.h"
#include "core/TimerManager.h"
#include "engine/assets/Asset.h"
#include "resource/StringHashCode.h"

namespace Client::Framework {

ResourceManager::ResourceManager() {
  mTimeLine = TimerManager::Register(99999999, [this](TimeLine& line) { OnTimeCollect(line); }, false);
  // Setting the interval calls the callback once at once (the cache is still empty).
  if (mTimeLine) mTimeLine->set_CallbackInterval(kCollectIntervalSeconds);
}

// The timer's callback; also called once from the constructor (when setting
// the interval), so it works on this instance, not through Singleton().
void ResourceManager::OnTimeCollect(TimeLine&) { CollectUnused(); }

void ResourceManager::Set(const std::string& url, std::shared_ptr<engine::Object> o) {
  if (url.empty() || !o) {
    LogManager::LogError("ResourceManager Set : url is null or object is null.");
    return;
  }
  ResourceManager& self = Singleton();
  const int32_t key = StringHashCode(url);
  if (self.mReference.count(key)) {
    // A known key's count goes back to 1, however high it was.
    self.mReference[key] = 1;  // the cached object stays
    return;
  }
  self.mReference[key] = 1;
  self.mResource[key] = std::move(o);
}

std::shared_ptr<engine::Object> ResourceManager::GetShared(const std::string& url) {
  if (url.empty()) {
    LogManager::LogError("ResourceManager Get : url is null.");
    return nullptr;
  }
  ResourceManager& self = Singleton();
  const int32_t key = StringHashCode(url);
  auto it = self.mReference.find(key);
  if (it == self.mReference.end()) return nullptr;
  // Each find needs its own Release, as does Set: after a Set and two Gets the count is 3, and
  // three Releases bring it to 0.
  ++it->second;
  auto object = self.mResource.find(key);
  return object == self.mResource.end() ? nullptr : object->second;
}

// The temporary share ends with this call, so the bare pointer is good only while the cache or
// another holder keeps the object.
engine::Object* ResourceManager::GetObject(const std::string& url) { return GetShared(url).get(); }

void ResourceManager::Release(const std::string& url) {
  if (url.empty()) {
    LogManager::LogError("ResourceManager Release : url is null.");
    return;
  }
  ResourceManager& self = Singleton();
  auto it = self.mReference.find(StringHashCode(url));
  if (it == self.mReference.end()) {
    LogManager::LogError("ResourceManager Release : mReference not find key. url : " + url);
    return;
  }
  // Nothing is destroyed here: at 0 or below the entry waits for a collection, and a Get before
  // then raises the count again.
  --it->second;
}

void ResourceManager::Remove(const std::string& url) {
  if (url.empty()) return;
  Remove(StringHashCode(url));
}

void ResourceManager::Remove(int32_t key) { Singleton().RemoveKey(key); }

void ResourceManager::RemoveKey(int32_t key) {
  ResourceManager& self = *this;
  if (!self.mReference.count(key)) return;
  // The throw only gets a missing object logged; the erases below run either way.
  try {
    auto it = self.mResource.find(key);
    if (it == self.mResource.end() || !it->second) throw std::runtime_error("ResourceManager Remove : no object under the key");
    // Destroyed: handles to it read null from now on.
    if (auto* asset = dynamic_cast<engine::Asset*>(it->second.get())) asset->MarkDestroyed();
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
  self.mResource.erase(key);
  self.mReference.erase(key);
}

void ResourceManager::Collect() { Singleton().CollectUnused(); }

void ResourceManager::CollectUnused() {
  // With 49 entries even unused ones stay; from 50 on all the unused go, not just the excess.
  if (mReference.size() < kCollectThreshold) return;
  // Keys are gathered first because RemoveKey erases from mReference, which would invalidate the
  // iterator of the walk.
  std::vector<int32_t> unused;
  for (auto it = mReference.rbegin(); it != mReference.rend(); ++it)
    if (it->second <= 0) unused.push_back(it->first);
  for (int32_t key : unused) RemoveKey(key);
  ++mUnusedReleases;
  if (releaseUnusedAssets) releaseUnusedAssets();
}

// Counts are ignored and no object is marked destroyed, so one shared elsewhere lives on.
void ResourceManager::Dispose() {
  ResourceManager& self = Singleton();
  self.mReference.clear();
  self.mResource.clear();
  if (self.mTimeLine) TimerManager::UnRegister(self.mTimeLine);
  self.mTimeLine.reset();
  self.mDisposed = true;
}

size_t ResourceManager::Count() { return Singleton().mReference.size(); }

std::optional<int32_t> ResourceManager::ReferenceOf(const std::string& url) {
  ResourceManager& self = Singleton();
  auto it = self.mReference.find(StringHashCode(url));
  if (it == self.mReference.end()) return std::nullopt;
  return it->second;
}

}  // namespace Client::Framework
