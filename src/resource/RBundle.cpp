#include "resource/RBundle.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "base/LogManager.h"
#include "core/utils/PathUtils.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Engine.h"
#include "resource/RAssetMap.h"
#include "resource/ResourceLookup.h"

namespace Client {

namespace {

engine::Asset* StoreLookup(const std::string& path, std::type_index kind) {
  return RBundle::Singleton().LoadResource(path, kind);
}

// Whether the bundle file is there; a missing one is skipped without the
// engine's error for a missing manifest.
bool BundleFileExists(const std::string& path) {
  // With the error_code overload a file system error reads as a missing file instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(engine::ResourcePackage::ResolveFile(path), ec);
}

}  // namespace

// Replaces the bundle's objects and its name index together. Null objects keep their slot but get
// no name, so positions match the stored list: in [null, A] the index holds A at 1.
void RBundle::Put(Store& store, NameIndex& index, const std::string& name,
                  std::vector<engine::Ref<engine::Asset>> objects) {
  auto& names = index[name];
  names.clear();
  for (size_t i = 0; i < objects.size(); ++i)
    if (const engine::Asset* a = objects[i].get()) names.emplace(a->name(), i);  // the first one wins
  store[name] = std::move(objects);
}

engine::Asset* RBundle::FindNamed(const Store& store, const NameIndex& index, const std::string& bundle,
                                  const std::string& file) {
  auto it = store.find(bundle);
  if (it == store.end()) return nullptr;
  const auto& objects = it->second;
  if (auto names = index.find(bundle); names != index.end()) {
    auto pos = names->second.find(file);
    // A name that the index lacks is a miss without a scan. The scan below serves a known name
    // whose slot has changed: with two objects called A at 0 and 1, losing the first still finds
    // the second.
    if (pos == names->second.end()) return nullptr;
    if (pos->second < objects.size())
      if (engine::Asset* a = objects[pos->second].get(); a && a->name() == file) return a;
  }
  // An object went away or was renamed since: the plain search.
  for (const auto& ref : objects)
    if (engine::Asset* a = ref.get(); a && a->name() == file) return a;
  return nullptr;
}

void RBundle::DestroyAll(Store& store, NameIndex& index) {
  for (auto& [name, objects] : store)
    for (auto& ref : objects) engine::DestroyAsset(ref.get());
  // Store and index are emptied together, as index positions mean nothing without their list.
  store.clear();
  index.clear();
}

// Building the singleton is what routes lookups to the stores, so it has to exist before a load
// that should see bundled objects.
RBundle::RBundle() { detail::ResourceLookupSlot() = &StoreLookup; }

void RBundle::Init() {
  // The map has to be read first, since LoadSharedBundle takes its names from it.
  RAssetMapLoader::Deserialize(PathUtils::CombinePath(PathUtils::BaseDataPath(), "Android", "resourceinfo"));
  LoadSharedBundle();
}

void RBundle::LoadSharedBundle() {
  for (const std::string& name : RAssetMap::Singleton().GetAllBundleName()) {
    // The text may stand anywhere in the name, so "ui_shared_a" counts as well as "shared_a".
    if (name.find("shared_") == std::string::npos) continue;
    std::string path = GetABPath(name);
    if (path.empty() || !BundleFileExists(path)) continue;
    // The opened packages are held until Reset closes them.
    if (auto pkg = engine::ResourcePackage::Open(path)) sharedBundle_.push_back(std::move(pkg));
  }
}

// An empty result means the name was refused; LoadSharedBundle and LoadAssets then skip the
// bundle.
std::string RBundle::GetABPath(const std::string& name) const {
  // Bundle names come from the asset map: one that would leave the data folder is never opened.
  if (!engine::Resources::IsSafePath(name)) {
    LogManager::LogError("RBundle: refused the bundle name \"" + name + "\": it leaves the data folder");
    return {};
  }
  return PathUtils::CombinePath(PathUtils::AndroidABBaseDataPath(), "Android", name);
}

// The map is asked with the full path, the stores with the file name taken from it. The type goes
// only to the fallback: a store hit is matched by name alone, so the caller's cast has to check
// its kind.
engine::Asset* RBundle::LoadResource(const std::string& resourceFile, std::type_index type) {
  const std::string file = PathUtils::GetFileNameFormURL(resourceFile, false);
  const std::string& bundle = RAssetMap::Singleton().GetBundelName(resourceFile);
  if (!bundle.empty()) {
    if (auto* a = FindNamed(StaticLoadedObject_, staticIndex_, bundle, file)) return a;
    if (auto* a = FindNamed(DynamicLoadedObject_, dynamicIndex_, bundle, file)) return a;
  }
  return engine::Resources::Load(resourceFile, type);
}

// Pointers handed out from the dynamic store must not be used after this; objects in the static
// store stay.
void RBundle::UnLoadResource() {
  DestroyAll(DynamicLoadedObject_, dynamicIndex_);
  if (engine::Engine::Exists()) engine::Engine::Get().CollectMemory();
}

void RBundle::Reset() {
  DestroyAll(StaticLoadedObject_, staticIndex_);
  DestroyAll(DynamicLoadedObject_, dynamicIndex_);
  for (auto& pkg : sharedBundle_) pkg->Close(true);
  sharedBundle_.clear();
}

// Names follow the order of the types and, within a type, of the map. A name is moved out only
// after the set has stored its own copy.
std::vector<std::string> RBundle::CollectNames(const BundleTypeSet& types) const {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (BundleType type : types)
    for (auto& name : RAssetMap::Singleton().GetBundleByType(type))
      if (seen.insert(name).second) names.push_back(std::move(name));
  return names;
}

engine::Routine RBundle::LoadAssets(std::string name, Store* store) {
  co_await engine::NextFrame();
  // Only a loaded bundle gets a store entry, so one that failed earlier is tried again here.
  if (store->count(name)) co_return;
  std::string path = GetABPath(name);
  if (path.empty()) co_return;
  std::shared_ptr<engine::ResourcePackage> pkg;
  if (BundleFileExists(path)) {
    auto open = engine::ResourcePackage::OpenAsync(path);
    co_await open;
    pkg = open.result();
  }
  // A missing file and a failed open both arrive here with a null package. The bundle is logged
  // and skipped, and the group carries on with the next.
  if (!pkg) {
    LogManager::Log("LoadAssets: the bundle " + name + " failed to load from " + path);
    co_return;
  }
  auto all = pkg->LoadAllAsync();
  co_await all;
  // The index is chosen by the store's address, so store must point to one of this object's two
  // stores; anything but the static one is paired with the dynamic index.
  Put(*store, store == &StaticLoadedObject_ ? staticIndex_ : dynamicIndex_, name, all.result());
  pkg->Close(false);
}

// loadComplete runs once after the last name, even when the list is empty or some bundles could
// not be loaded.
engine::Routine RBundle::LoadGroups(std::vector<std::string> names, Store* store, Action loadComplete) {
  // One bundle after the other, never in parallel.
  for (auto& name : names) co_await LoadAssets(name, store);
  if (loadComplete) loadComplete();
}

void RBundle::LoadStaticBundles(const engine::Ref<engine::SceneBehaviour>& host, const BundleTypeSet& types,
                                Action loadComplete) {
  if (!host) {
    LogManager::LogError("LoadStaticBundles Error!");
    return;
  }
  // The lambda captures nothing and takes its values as parameters, which are copied into the
  // coroutine frame. Captures would live in the lambda object, which is gone once this function
  // returns while the routine still runs.
  auto routine = [](RBundle* self, BundleTypeSet types, Action done) -> engine::Routine {
    co_await engine::NextFrame();
    std::vector<std::string> names = self->CollectNames(types);
    // Bundles already in the static store are not opened again.
    std::vector<std::string> loaded;
    for (auto& [name, objects] : self->StaticLoadedObject_) loaded.push_back(name);
    std::erase_if(names, [&](const std::string& n) { return std::find(loaded.begin(), loaded.end(), n) != loaded.end(); });
    co_await self->LoadGroups(std::move(names), &self->StaticLoadedObject_, std::move(done));
  };
  host->StartRoutine(routine(this, types, std::move(loadComplete)));
}

void RBundle::LoadDynamicBundles(const engine::Ref<engine::SceneBehaviour>& host, const BundleTypeSet& types,
                                 Action loadComplete) {
  if (!host) {
    LogManager::LogError("LoadDynamicBundles no level Error!");
    // The action runs although nothing was loaded, so a caller waiting for it can go on.
    if (loadComplete) loadComplete();
    return;
  }
  // Section -1 turns the section filter off.
  LoadDynamicBundlesBySection(host, types, -1, std::move(loadComplete));
}

void RBundle::LoadDynamicBundlesBySection(const engine::Ref<engine::SceneBehaviour>& host, const BundleTypeSet& types,
                                          int section, Action loadComplete) {
  if (!host) {
    LogManager::LogError("LoadDynamicBundles Error!");
    if (loadComplete) loadComplete();
    return;
  }
  auto routine = [](RBundle* self, BundleTypeSet types, int section, Action done) -> engine::Routine {
    co_await engine::NextFrame();
    // Names are gathered when the routine resumes, so the map's content at that moment counts, not
    // at the call.
    std::vector<std::string> names = self->CollectNames(types);
    if (section != -1) {
      // A plain substring test: section 1 keeps "levelaudio1_x" and "..._12" too.
      const std::string digits = std::to_string(section);
      // A name without the digits is dropped: section 2 keeps "levelaudio2_a" but neither
      // "levelaudio3_a" nor "levelaudio_a".
      std::erase_if(names, [&](const std::string& n) { return n.find(digits) == std::string::npos; });
    }
    // Bundles already in the dynamic store are not filtered out beforehand; LoadAssets skips them
    // one by one.
    co_await self->LoadGroups(std::move(names), &self->DynamicLoadedObject_, std::move(done));
  };
  host->StartRoutine(routine(this, types, section, std::move(loadComplete)));
}

}  // namespace Client
